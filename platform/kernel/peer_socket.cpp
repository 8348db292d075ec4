#include "platform/kernel/peer_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/kernel/lock_folder.h"
#include "platform/kernel/module.h"
#include "platform/kernel/peer.h"
#include "platform/kernel/shared_section.h"

namespace kernel {
namespace {

constexpr int kAnswerTimeoutMilliseconds = 2000;
// How long the holder waits for a connection's request; how many connections may wait their turn.
constexpr int kRequestTimeoutMilliseconds = 250;
constexpr int kWaitingConnections = 4;
constexpr int kQueueRetryMilliseconds = 5;
constexpr size_t kLargestReply = 64 * 1024;

enum class MessageKind : uint32_t { ReadSection = 1, Peer = 2 };

struct Request {
  MessageKind kind;
  PeerRequest request;
  uint64_t window;
  uint32_t argument;
  uint32_t reserved;
};

struct PeerReply {
  int32_t answered;
  int32_t answer;
};

struct SectionReplyHeader {
  uint32_t pathLength;
  uint32_t sectionLength;
};

// The address of the socket at `place`; false when it does not fit.
bool AddressOf(const LinkPlace& place, sockaddr_un& address, socklen_t& length) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string path = PathInFolder(place.folder, place.file);
  if (path.size() > sizeof address.sun_path - 1) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  return true;
}

int NewSocket() { return socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0); }

// The lock folder lets only this user in; the peer is checked all the same.
bool SameUser(int socket) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == geteuid();
}

std::string ExecutablePath() {
  char path[4096];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  return std::string(path, length < sizeof path ? length : 0);
}

bool SendPacket(int socket, const void* data, size_t size) {
  ssize_t sent;
  do {
    sent = send(socket, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(size);
}

// One packet, or an empty vector when the peer has gone, failed or did not answer in time.
std::vector<unsigned char> ReceivePacket(int socket, int timeoutMilliseconds) {
  std::vector<unsigned char> packet(kLargestReply);
  if (!WaitReadable(socket, timeoutMilliseconds)) return {};
  ssize_t received;
  do {
    received = recv(socket, packet.data(), packet.size(), 0);
  } while (received < 0 && errno == EINTR);
  packet.resize(received > 0 ? static_cast<size_t>(received) : 0);
  return packet;
}

struct PeerState {
  std::mutex mutex;
  PeerHandler handler;
  LinkPlace placeFoundExisting;
};

PeerState& Peers() {
  static PeerState* state = new PeerState;  // used by listener threads until the process ends
  return *state;
}

std::vector<unsigned char> SectionReply() {
  const std::string path = ExecutablePath();
  const SectionBytes section = SharedSection();
  const SectionReplyHeader header{static_cast<uint32_t>(path.size()),
                                  static_cast<uint32_t>(section.size)};
  std::vector<unsigned char> reply(sizeof header + path.size() + section.size);
  std::memcpy(reply.data(), &header, sizeof header);
  std::memcpy(reply.data() + sizeof header, path.data(), path.size());
  // The program's threads may be writing the section: copy it byte by byte, as atomics.
  unsigned char* out = reply.data() + sizeof header + path.size();
  for (size_t i = 0; i < section.size; ++i)
    out[i] = __atomic_load_n(section.data + i, __ATOMIC_RELAXED);
  return reply;
}

PeerReply HandleRequest(const Request& request) {
  PeerHandler handler;
  {
    std::lock_guard<std::mutex> lock(Peers().mutex);
    handler = Peers().handler;
  }
  if (!handler) return {0, 0};
  return {1, handler(reinterpret_cast<HWND>(static_cast<uintptr_t>(request.window)),
                     request.request, request.argument)};
}

}  // namespace

int BindNameSocket(const LinkPlace& place) {
  sockaddr_un address;
  socklen_t length;
  if (!AddressOf(place, address, length)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  // Only the holder of the name's lock gets here: a socket file left by an earlier holder goes.
  unlinkat(place.folder, place.file.c_str(), 0);
  const int listener = NewSocket();
  if (listener < 0) return -1;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener, kWaitingConnections) != 0) {
    const int error = errno;
    close(listener);
    errno = error;
    return -1;
  }
  return listener;
}

void UnbindNameSocket(const LinkPlace& place, int listener) {
  unlinkat(place.folder, place.file.c_str(), 0);
  close(listener);
}

int ConnectNameSocket(const LinkPlace& place) {
  sockaddr_un address;
  socklen_t length;
  if (!AddressOf(place, address, length)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  // Non-blocking: a full queue is an answer (EAGAIN), not a wait.
  const int connection = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (connection < 0) return -1;
  int result;
  do {
    result = connect(connection, reinterpret_cast<sockaddr*>(&address), length);
  } while (result != 0 && errno == EINTR);
  if (result != 0 || !SameUser(connection)) {
    const int error = result != 0 ? errno : EACCES;
    close(connection);
    errno = error;
    return -1;
  }
  return connection;
}

int AcceptNameClient(int listener) {
  const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (client < 0 || SameUser(client)) return client;
  close(client);
  return -1;
}

bool WaitReadable(int socket, int milliseconds) {
  pollfd waiting{socket, POLLIN, 0};
  int ready;
  do {
    ready = poll(&waiting, 1, milliseconds);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

bool CopyHolderSection(int socket) {
  const Request request{MessageKind::ReadSection, PeerRequest{}, 0, 0, 0};
  if (!SendPacket(socket, &request, sizeof request)) return false;
  const std::vector<unsigned char> reply = ReceivePacket(socket, kAnswerTimeoutMilliseconds);
  SectionReplyHeader header;
  if (reply.size() < sizeof header) return false;
  std::memcpy(&header, reply.data(), sizeof header);
  if (reply.size() != sizeof header + header.pathLength + header.sectionLength) return false;
  const std::string holderPath(reinterpret_cast<const char*>(reply.data() + sizeof header),
                               header.pathLength);
  const SectionBytes section = SharedSection();
  // Windows shares a section only between copies of the same executable.
  if (holderPath == ExecutablePath() && header.sectionLength == section.size) {
    std::memcpy(section.data, reply.data() + sizeof header + header.pathLength, section.size);
  }
  return true;
}

void AnswerRequest(int client, int stopEvent) {
  pollfd waiting[] = {{stopEvent, POLLIN, 0}, {client, POLLIN, 0}};
  int ready;
  do {
    ready = poll(waiting, 2, kRequestTimeoutMilliseconds);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0 || waiting[0].revents != 0) return;
  Request request;
  ssize_t received;
  do {
    // MSG_TRUNC gives a longer packet's whole length, which refuses it.
    received = recv(client, &request, sizeof request, MSG_TRUNC | MSG_DONTWAIT);
  } while (received < 0 && errno == EINTR);
  if (received != static_cast<ssize_t>(sizeof request)) return;
  if (request.kind == MessageKind::ReadSection) {
    const std::vector<unsigned char> reply = SectionReply();
    SendPacket(client, reply.data(), reply.size());
  } else if (request.kind == MessageKind::Peer) {
    const PeerReply reply = HandleRequest(request);
    SendPacket(client, &reply, sizeof reply);
  }
}

void RememberNameFoundExisting(const LinkPlace& place) {
  std::lock_guard<std::mutex> lock(Peers().mutex);
  LinkPlace& remembered = Peers().placeFoundExisting;
  if (remembered.folder >= 0) close(remembered.folder);
  remembered = place;
  remembered.folder = fcntl(place.folder, F_DUPFD_CLOEXEC, 0);
}

bool AskPeer(HWND window, PeerRequest request, uint32_t argument, int32_t& answer) {
  int connection;
  {
    std::lock_guard<std::mutex> lock(Peers().mutex);
    if (Peers().placeFoundExisting.folder < 0) return false;
    // The holder serves one connection at a time: a full queue is waited out for a while.
    for (int waited = 0;; waited += kQueueRetryMilliseconds) {
      connection = ConnectNameSocket(Peers().placeFoundExisting);
      if (connection >= 0 || errno != EAGAIN || waited >= kAnswerTimeoutMilliseconds) break;
      usleep(kQueueRetryMilliseconds * 1000);
    }
  }
  if (connection < 0) return false;
  const Request message{MessageKind::Peer, request,
                        static_cast<uint64_t>(reinterpret_cast<uintptr_t>(window)), argument, 0};
  PeerReply reply{0, 0};
  bool answered = false;
  if (SendPacket(connection, &message, sizeof message)) {
    const std::vector<unsigned char> packet = ReceivePacket(connection, kAnswerTimeoutMilliseconds);
    if (packet.size() == sizeof reply) {
      std::memcpy(&reply, packet.data(), sizeof reply);
      answered = reply.answered != 0;
    }
  }
  close(connection);
  if (answered) answer = reply.answer;
  return answered;
}

void SetPeerHandler(PeerHandler handler) {
  std::lock_guard<std::mutex> lock(Peers().mutex);
  Peers().handler = std::move(handler);
}

}  // namespace kernel
