#include "platform/kernel/name_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/kernel/errno_codes.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/peer_socket.h"

namespace kernel {
namespace {

// How long a process that found the lock held waits for its holder to listen (the holder binds
// its socket right after taking the lock).
constexpr auto kConnectPatience = std::chrono::seconds(2);
constexpr int kConnectRetryMilliseconds = 2;
// How often a process that does not hold the lock tries again.
constexpr int kRetryMilliseconds = 100;
// How long the holder rests when a connection cannot be accepted for want of file handles.
constexpr int kAcceptRestMilliseconds = 100;

// Copies the holder's shared section, once the holder has recorded where it listens and listens
// there; false when it did not within the patience.
bool CopyFromHolder(int lock, int folder) {
  const auto deadline = std::chrono::steady_clock::now() + kConnectPatience;
  for (;;) {
    LinkPlace place;
    if (FindLinkPlace(lock, folder, place)) {
      const int socket = ConnectNameSocket(place);
      const int error = errno;
      if (socket >= 0) {
        RememberNameFoundExisting(place);
        const bool copied = CopyHolderSection(socket);
        close(socket);
        close(place.folder);
        return copied;
      }
      close(place.folder);
      if (error != ECONNREFUSED && error != ENOENT && error != EAGAIN) return false;
    }
    if (std::chrono::steady_clock::now() > deadline) return false;
    usleep(kConnectRetryMilliseconds * 1000);
  }
}

bool OutOfHandles(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

}  // namespace

std::unique_ptr<NameLink> NameLink::Open(const std::string& name, bool& existed) {
  int folder = -1;
  const int lock = OpenLockFile(name, folder);
  if (lock < 0) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  const bool holding = flock(lock, LOCK_EX | LOCK_NB) == 0;
  if (!holding && errno != EWOULDBLOCK) {
    const int error = errno;
    close(lock);
    close(folder);
    SetLastErrorFromErrno(error);
    return nullptr;
  }
  // Without an answer the name is held all the same; only the section stays this process's own.
  if (!holding) CopyFromHolder(lock, folder);
  existed = !holding;
  return std::make_unique<NameLink>(name, folder, lock, holding);
}

NameLink::NameLink(const std::string& name, int folder, int lock, bool holding)
    : name_(name),
      folder_(folder),
      lock_(lock),
      holding_(holding),
      stopEvent_(eventfd(0, EFD_CLOEXEC)),
      thread_(&NameLink::Run, this) {}

NameLink::~NameLink() {
  const uint64_t one = 1;
  if (write(stopEvent_, &one, sizeof one) != sizeof one && listener_ >= 0) {
    shutdown(listener_, SHUT_RDWR);
  }
  thread_.join();
  close(stopEvent_);
  close(lock_);  // frees the lock, after the socket has gone
  close(folder_);
}

void NameLink::Run() {
  while (!holding_) {
    if (StopRequested(kRetryMilliseconds)) return;
    holding_ = flock(lock_, LOCK_EX | LOCK_NB) == 0;
  }
  Listen();
  Serve();
  // The socket goes before the lock is freed, so that the next holder binds a fresh one.
  if (listener_ >= 0) UnbindNameSocket(place_, listener_);
  listener_ = -1;
  if (place_.folder >= 0) close(place_.folder);
}

void NameLink::Listen() {
  // Without a socket the name is held all the same; later copies only cannot reach this one.
  if (!ChooseLinkPlace(name_, lock_, folder_, place_)) return;
  listener_ = BindNameSocket(place_);
  if (listener_ >= 0) RecordLinkPlace(lock_, place_);
}

// Answers the requests of other processes, one connection at a time, until the link is
// destroyed.
void NameLink::Serve() {
  for (;;) {
    pollfd waiting[] = {{stopEvent_, POLLIN, 0}, {listener_, POLLIN, 0}};
    if (poll(waiting, listener_ >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (waiting[0].revents != 0) return;
    const int client = AcceptNameClient(listener_);
    if (client >= 0) {
      AnswerRequest(client, stopEvent_);
      close(client);
    } else if (OutOfHandles(errno) && StopRequested(kAcceptRestMilliseconds)) {
      return;
    }
  }
}

bool NameLink::StopRequested(int milliseconds) {
  pollfd waiting{stopEvent_, POLLIN, 0};
  return poll(&waiting, 1, milliseconds) > 0;
}

}  // namespace kernel
