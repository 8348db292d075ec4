#include "platform/kernel/name_link.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "platform/kernel/errno_codes.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/peer_socket.h"

namespace kernel {
namespace {

// How long a claim keeps trying while the name's socket is between two holders (bound but not
// listening yet, or closing).
constexpr auto kClaimPatience = std::chrono::seconds(2);
constexpr int kClaimRetryMilliseconds = 2;
// How often a process that lost its holder tries again when the name is out of its reach.
constexpr int kReclaimRetryMilliseconds = 100;

// Binds the name's socket (holding = true) or connects to its holder (holding = false).
int ClaimOrConnect(const std::string& name, bool& holding) {
  const auto deadline = std::chrono::steady_clock::now() + kClaimPatience;
  for (;;) {
    int socket = BindNameSocket(name);
    if (socket >= 0) {
      holding = true;
      return socket;
    }
    if (errno != EADDRINUSE) return -1;
    socket = ConnectNameSocket(name);
    if (socket >= 0) {
      holding = false;
      return socket;
    }
    if (errno != ECONNREFUSED || std::chrono::steady_clock::now() > deadline) return -1;
    usleep(kClaimRetryMilliseconds * 1000);
  }
}

}  // namespace

std::unique_ptr<NameLink> NameLink::Open(const std::string& name, bool& existed) {
  bool holding = false;
  const int socket = ClaimOrConnect(name, holding);
  if (socket < 0) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  existed = !holding;
  if (!holding) {
    CopyHolderSection(socket);
    RememberNameFoundExisting(name);
  }
  return std::make_unique<NameLink>(name, socket, holding);
}

NameLink::NameLink(const std::string& name, int socket, bool holding)
    : name_(name),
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
}

void NameLink::Run() {
  for (;;) {
    if (holding_) {
      Serve();
      return;
    }
    // Connected to the holder, which sends nothing: readable means it has gone.
    pollfd waiting[] = {{stopEvent_, POLLIN, 0}, {socket_, POLLIN, 0}};
    if (poll(waiting, 2, -1) < 0 && errno == EINTR) continue;
    if (waiting[0].revents != 0) return;
    if (waiting[1].revents != 0 && !Reclaim()) return;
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
  // Closing the listening socket first frees the name before the connected processes notice.
  close(socket_);
  socket_ = -1;
  for (int client : clients) close(client);
}

bool NameLink::Reclaim() {
  close(socket_);
  socket_ = -1;
  while (socket_ < 0) {
    bool holding = false;
    socket_ = ClaimOrConnect(name_, holding);
    holding_ = holding;
    if (socket_ < 0 && StopRequested(kReclaimRetryMilliseconds)) return false;
  }
  return true;
}

bool NameLink::StopRequested(int milliseconds) {
  pollfd waiting{stopEvent_, POLLIN, 0};
  return poll(&waiting, 1, milliseconds) > 0;
}

}  // namespace kernel
