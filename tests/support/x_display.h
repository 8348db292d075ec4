// An X server of the test's own (Xvfb, 24 bits a pixel, 1024 x 768 unless told) on a free display
// number.
#pragma once

#include <sys/types.h>

#include <string>

class XDisplay {
 public:
  explicit XDisplay(int width = 1024, int height = 768);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Ready() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }  // ":N"
  // Ends the server now with `signal`, as a session that ends does, and waits for its end.
  void End(int signal);

 private:
  pid_t server_ = -1;
  std::string name_;
};
