#include "bench/music/pulse_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr char kSink[] = "heard";

bool Accepts(const fs::path& socketPath) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath.native().size() >= sizeof(address.sun_path)) return false;
  std::strcpy(address.sun_path, socketPath.c_str());
  const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
  if (connection < 0) return false;
  const bool accepted =
      connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  close(connection);
  return accepted;
}

}  // namespace

PulseServer::PulseServer(const fs::path& folder) : folder_(folder) {
  fs::create_directories(folder_);
  fs::permissions(folder_, fs::perms::owner_all);
  const std::string sink = std::string("module-null-sink sink_name=") + kSink +
                           " format=float32le rate=44100 channels=2";
  const std::string protocol =
      "module-native-protocol-unix auth-anonymous=1 socket=" + (folder_ / "native").string();
  server_ = fork();
  if (server_ == 0) {
    // Its own home and runtime folder: no cookie, pid file or socket of the user's is touched. As
    // root it warns that it is meant for a user; it runs all the same. Without memfd blocks, which
    // it refuses to pass on from SDL's streams with an error each time ("non-registered memfd").
    setenv("HOME", folder_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", folder_.c_str(), 1);
    execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
           "--use-pid-file=no", "--enable-memfd=no", "--log-level=error", "--log-target=stderr",
           "-L", sink.c_str(), "-L", protocol.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int tries = 0; tries < 200 && server_ > 0; ++tries) {
    if (waitpid(server_, nullptr, WNOHANG) == server_) {
      server_ = -1;
      break;
    }
    if (Accepts(folder_ / "native")) {
      ready_ = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

PulseServer::~PulseServer() {
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::vector<std::pair<std::string, std::string>> PulseServer::ClientEnvironment() const {
  // The cookie too, which a client otherwise makes in the user's home.
  return {{"SDL_AUDIODRIVER", "pulseaudio"},
          {"PULSE_SERVER", "unix:" + (folder_ / "native").string()},
          {"PULSE_RUNTIME_PATH", folder_.string()},
          {"PULSE_COOKIE", (folder_ / "cookie").string()},
          {"PULSE_SINK", kSink}};
}

pid_t PulseServer::StartRecording(const fs::path& file) const {
  const std::string source = std::string(kSink) + ".monitor";
  const pid_t recorder = fork();
  if (recorder == 0) {
    const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0) _exit(126);
    for (const auto& [name, value] : ClientEnvironment()) setenv(name.c_str(), value.c_str(), 1);
    execlp("parec", "parec", "-d", source.c_str(), "--raw", "--format=float32le", "--rate=44100",
           "--channels=2", "--latency-msec=20", static_cast<char*>(nullptr));
    _exit(127);
  }
  return recorder;
}

// parec writes what it has read and quits on SIGINT.
void PulseServer::StopRecording(pid_t recorder) {
  kill(recorder, SIGINT);
  waitpid(recorder, nullptr, 0);
}
