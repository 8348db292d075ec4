// An X server of the test's own (Xvfb, 1024 x 768 x 24 unless given a size) on a free display
// number.
#pragma once

#include <sys/types.h>

#include <string>

class XDisplay {
 public:
  explicit XDisplay(const std::string& size = "1024x768");  // "WIDTHxHEIGHT"
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Ready() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }  // ":N"

 private:
  pid_t server_ = -1;
  std::string name_;
};
