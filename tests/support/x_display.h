// An X server of the test's own (24 bits a pixel, 1024 x 768 unless told) on a free display
// number: Xvfb, or TigerVNC's Xvnc where the test changes the screen's size with RandR (Xvfb
// cannot), or an Xvfb that shares no memory with its clients (no MIT-SHM, as over the network).
#pragma once

#include <sys/types.h>

#include <string>

class XDisplay {
 public:
  enum class Server { Xvfb, Xvnc, XvfbWithoutSharedMemory };
  explicit XDisplay(int width = 1024, int height = 768, Server server = Server::Xvfb);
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
