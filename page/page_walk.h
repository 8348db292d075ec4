// A walk over the page that a fill or a clear takes one step at a time, with a frame drawn and
// the thread's messages handled between steps; a session end that arrives meanwhile runs it to
// its end without frames (LoadPages::FinishPageWork), so that the page it saves is whole.
#pragma once

class PageWalk {
 public:
  virtual ~PageWalk() {}

  virtual int IsOver() const = 0;
  // One step; 0 when a queue node could not be allocated, which ends the walk.
  virtual int Step() = 0;

  void RunToEnd() {
    while (!IsOver() && Step()) {
    }
  }
};
