#include "platform/kernel/name_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/kernel/errno_codes.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/lock_folder.h"
#include "platform/kernel/peer_socket.h"

namespace kernel {
namespace {

// How long a process that found the lock held waits for its holder to listen (the holder binds
// its socket right after taking the lock).
constexpr auto kConnectPatience = std::chrono::seconds(2);
constexpr int kConnectRetryMilliseconds = 2;
// How often a process that is neither holding nor connected tries again.
constexpr int kRetryMilliseconds = 100;

// The name's lock file in the folder: a file of this user's, never a link.
int OpenLockFile(int folder, const std::string& name) {
  const int lock = openat(folder, NameFile(name, ".lock").c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock < 0) return -1;
  struct stat status;
  if (fstat(lock, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
    close(lock);
    errno = EACCES;
    return -1;
  }
  return lock;
}

int ConnectPatiently(int folder, const std::string& name) {
  const auto deadline = std::chrono::steady_clock::now() + kConnectPatience;
  for (;;) {
    const int socket = ConnectNameSocket(folder, name);
    if (socket >= 0 || (errno != ECONNREFUSED && errno != ENOENT) ||
        std::chrono::steady_clock::now() > deadline) {
      return socket;
    }
    usleep(kConnectRetryMilliseconds * 1000);
  }
}

void FailWith(int error, int folder, int lock) {
  if (lock >= 0) close(lock);
  if (folder >= 0) close(folder);
  SetLastErrorFromErrno(error);
}

}  // namespace

std::unique_ptr<NameLink> NameLink::Open(const std::string& name, bool& existed) {
  const int folder = OpenLockFolder();
  if (folder < 0) {
    FailWith(errno, -1, -1);
    return nullptr;
  }
  const int lock = OpenLockFile(folder, name);
  if (lock < 0) {
    FailWith(errno, folder, -1);
    return nullptr;
  }
  int socket = -1;
  const bool holding = flock(lock, LOCK_EX | LOCK_NB) == 0;
  if (holding) {
    // Without a socket the name is held all the same; later copies only cannot reach this one.
    socket = BindNameSocket(folder, name);
  } else if (errno == EWOULDBLOCK) {
    socket = ConnectPatiently(folder, name);
    if (socket >= 0) CopyHolderSection(socket);
    RememberNameFoundExisting(folder, name);
  } else {
    FailWith(errno, folder, lock);
    return nullptr;
  }
  existed = !holding;
  return std::make_unique<NameLink>(name, folder, lock, socket, holding);
}

NameLink::NameLink(const std::string& name, int folder, int lock, int socket, bool holding)
    : name_(name),
      folder_(folder),
      lock_(lock),
      socket_(socket),
      holding_(holding),
      stopEvent_(eventfd(0, EFD_CLOEXEC)),
      thread_(&NameLink::Run, this) {}

NameLink::~NameLink() {
  const uint64_t one = 1;
  if (write(stopEvent_, &one, sizeof one) != sizeof one) shutdown(socket_, SHUT_RDWR);
  thread_.join();
  close(stopEvent_);
  if (socket_ >= 0) close(socket_);
  close(lock_);  // frees the lock, after the socket has gone
  close(folder_);
}

void NameLink::Run() {
  for (;;) {
    if (holding_) {
      Serve();
      return;
    }
    if (socket_ >= 0) {
      // Connected to the holder, which sends nothing: readable means it has gone.
      pollfd waiting[] = {{stopEvent_, POLLIN, 0}, {socket_, POLLIN, 0}};
      if (poll(waiting, 2, -1) < 0 && errno == EINTR) continue;
      if (waiting[0].revents != 0) return;
      if (waiting[1].revents == 0) continue;
      close(socket_);
      socket_ = -1;
    } else if (StopRequested(kRetryMilliseconds)) {
      return;
    }
    HoldOrConnect();
  }
}

void NameLink::HoldOrConnect() {
  if (flock(lock_, LOCK_EX | LOCK_NB) == 0) {
    holding_ = true;
    socket_ = BindNameSocket(folder_, name_);
  } else {
    socket_ = ConnectNameSocket(folder_, name_);
  }
}

// Answers the requests of other processes until the link is destroyed.
void NameLink::Serve() {
  std::vector<int> clients;
  for (;;) {
    std::vector<pollfd> waiting = {{stopEvent_, POLLIN, 0}, {socket_, POLLIN, 0}};
    for (int client : clients) waiting.push_back({client, POLLIN, 0});
    if (poll(waiting.data(), waiting.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (waiting[0].revents != 0) break;
    std::vector<int> open;
    for (size_t i = 2; i < waiting.size(); ++i) {
      if (waiting[i].revents == 0 || AnswerRequest(waiting[i].fd)) {
        open.push_back(waiting[i].fd);
      } else {
        close(waiting[i].fd);
      }
    }
    if (waiting[1].revents != 0) {
      const int client = AcceptNameClient(socket_);
      if (client >= 0) open.push_back(client);
    }
    clients = std::move(open);
  }
  // The socket goes before the lock is freed, so that the next holder binds a fresh one.
  if (socket_ >= 0) UnbindNameSocket(folder_, name_, socket_);
  socket_ = -1;
  for (int client : clients) close(client);
}

bool NameLink::StopRequested(int milliseconds) {
  pollfd waiting{stopEvent_, POLLIN, 0};
  return poll(&waiting, 1, milliseconds) > 0;
}

}  // namespace kernel
