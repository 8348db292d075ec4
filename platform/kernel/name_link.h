// For the platform's own code: this process's part in a system-wide mutex name. A name is a lock
// file in the current directory (lock_folder.h); the process that holds its lock (flock, which
// the system frees when the process ends) holds the name and answers the requests of other
// processes on the name's socket, one short exchange at a time. A process that finds the lock
// held tries it again every moment: since a name lives while any process has it open, such a
// process takes the lock over when the holder ends first.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/kernel/lock_folder.h"

namespace kernel {

class NameLink {
 public:
  // Takes the name's lock, or finds it held by another process and asks the holder for its
  // shared section. Null, with the last error set, when the lock file cannot be used.
  static std::unique_ptr<NameLink> Open(const std::string& name, bool& existed);

  NameLink(const std::string& name, int folder, int lock, bool holding);
  ~NameLink();
  NameLink(const NameLink&) = delete;
  NameLink& operator=(const NameLink&) = delete;

 private:
  void Run();
  void Serve();
  // Binds the name's socket and records where, once the lock is held.
  void Listen();
  bool StopRequested(int milliseconds);

  std::string name_;
  int folder_;    // the folder of the lock file
  int lock_;      // the name's lock file, locked while holding
  bool holding_;  // changed only by the link's thread
  LinkPlace place_;
  int listener_ = -1;  // while holding; -1 when the socket could not be had
  int stopEvent_;      // eventfd: the link is being destroyed
  std::thread thread_;
};

}  // namespace kernel
