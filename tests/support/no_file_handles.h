// For as long as the object lives, the process has no file handle left to open: its limit is
// lowered to 64 and every free descriptor under it is taken. Linux only.
#pragma once

#include <sys/resource.h>

#include <vector>

class NoFileHandlesLeft {
 public:
  NoFileHandlesLeft();
  ~NoFileHandlesLeft();
  NoFileHandlesLeft(const NoFileHandlesLeft&) = delete;
  NoFileHandlesLeft& operator=(const NoFileHandlesLeft&) = delete;

  bool Exhausted() const { return exhausted_; }  // the last open failed with EMFILE

 private:
  rlimit old_{};
  std::vector<int> taken_;
  bool exhausted_ = false;
};
