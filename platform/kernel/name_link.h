// For the platform's own code: this process's part in a system-wide mutex name. A name is a lock
// file in the lock folder (lock_folder.h); the process that holds its lock (flock, which the
// system frees when the process ends) holds the name and answers the requests of other
// processes on the name's socket. A process that finds the lock held stays connected to the
// holder. Since a name lives while any process has it open, such a process takes the lock over
// when the holder ends first.
#pragma once

#include <memory>
#include <string>
#include <thread>

namespace kernel {

class NameLink {
 public:
  // Takes the name's lock, or finds it held by another process of this user and connects to it
  // (copying the holder's shared section first). Null, with the last error set, when the lock
  // folder or the lock file cannot be used.
  static std::unique_ptr<NameLink> Open(const std::string& name, bool& existed);

  NameLink(const std::string& name, int folder, int lock, int socket, bool holding);
  ~NameLink();
  NameLink(const NameLink&) = delete;
  NameLink& operator=(const NameLink&) = delete;

 private:
  void Run();
  void Serve();
  // Takes the lock if it is free (and binds the name's socket), else connects to the holder.
  void HoldOrConnect();
  bool StopRequested(int milliseconds);

  std::string name_;
  int folder_;     // the lock folder
  int lock_;       // the name's lock file, locked while holding
  int socket_;     // listening while holding, else connected to the holder; -1 when neither
  bool holding_;   // changed only by the link's thread
  int stopEvent_;  // eventfd: the link is being destroyed
  std::thread thread_;
};

}  // namespace kernel
