// For the platform's own code: this process's part in a system-wide mutex name. The process
// either holds the name, answering the requests of other processes on the name's socket, or has
// found it held by another process and stays connected to it. Since a name lives while any
// process has it open, a process that stays connected takes the name over when the holder ends
// first.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace kernel {

class NameLink {
 public:
  // Claims the name or connects to its holder (copying the holder's shared section first).
  // Null, with the last error set, when the system refused a socket.
  static std::unique_ptr<NameLink> Open(const std::string& name, bool& existed);

  NameLink(const std::string& name, int socket, bool holding);
  ~NameLink();
  NameLink(const NameLink&) = delete;
  NameLink& operator=(const NameLink&) = delete;

 private:
  void Run();
  void Serve();
  // After the holder ended: claims the name or connects to the process that claimed it first.
  // False when asked to stop.
  bool Reclaim();
  bool StopRequested(int milliseconds);

  std::string name_;
  int socket_;     // listening while holding, else connected to the holder
  bool holding_;   // changed only by the link's thread
  int stopEvent_;  // eventfd: the link is being destroyed
  std::thread thread_;
};

}  // namespace kernel
