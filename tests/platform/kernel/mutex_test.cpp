// Named mutexes within one process and between processes, the shared data section and (on Linux)
// the peer link. The processes are runs of this executable in holder mode (see main).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/winapi.h"
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/kernel/peer.h"
#endif

HWND sharedTestWindow SHARED_SECTION_VARIABLE = 0;

namespace {

constexpr char kHolderMode[] = "--mutex-holder";
constexpr char kSquatterMode[] = "--squatter";

std::string UniqueName() {
  std::random_device random;
  return "QuilloMutexTest-" + std::to_string(random()) + "-" + std::to_string(random());
}

// A process that creates the mutex `name` with `window` in its shared section and says whether
// the name existed, then holds its handle until told to finish.
class Holder {
 public:
  Holder(const std::string& name, uintptr_t window, bool answersPeers = true)
      : child_({kHolderMode, name, std::to_string(window), answersPeers ? "answer" : "silent"}) {}

  std::string Report() { return child_.ReadLine(); }
  int Finish() { return child_.Finish(); }

 private:
  ChildProcess child_;
};

struct Opened {
  HANDLE handle;
  DWORD error;
};

Opened Open(const std::string& name, BOOL initialOwner = FALSE) {
  HANDLE handle = CreateMutexA(nullptr, initialOwner, name.c_str());
  return {handle, GetLastError()};
}

TEST(MutexInOneProcess, SecondCreateOpensTheSameMutex) {
  const std::string name = UniqueName();
  const Opened first = Open(name, TRUE);
  ASSERT_NE(first.handle, nullptr);
  EXPECT_EQ(first.error, 0u);
  const Opened second = Open(name, TRUE);
  ASSERT_NE(second.handle, nullptr);
  EXPECT_EQ(second.error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_NE(second.handle, first.handle);

  // Ownership was taken by the first create only, and is released once.
  EXPECT_TRUE(ReleaseMutex(first.handle));
  EXPECT_FALSE(ReleaseMutex(second.handle));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  EXPECT_FALSE(ReleaseMutex(first.handle));

  // The name lives while a handle is open.
  EXPECT_TRUE(CloseHandle(first.handle));
  const Opened third = Open(name);
  EXPECT_EQ(third.error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(second.handle);
  CloseHandle(third.handle);
  const Opened fresh = Open(name);
  EXPECT_EQ(fresh.error, 0u);
  CloseHandle(fresh.handle);
}

TEST(MutexInOneProcess, NamesAndHandles) {
  const std::string name = UniqueName();
  const Opened named = Open(name);
  // Names are compared with their case.
  std::string other = name;
  other[0] = 'q';
  const Opened otherCase = Open(other);
  EXPECT_EQ(otherCase.error, 0u);
  // Unnamed mutexes are always new.
  const Opened unnamed = Open("");
  ASSERT_NE(unnamed.handle, nullptr);
  EXPECT_EQ(unnamed.error, 0u);
  for (HANDLE handle : {named.handle, otherCase.handle, unnamed.handle}) {
    EXPECT_TRUE(CloseHandle(handle));
    EXPECT_FALSE(CloseHandle(handle));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
  EXPECT_FALSE(ReleaseMutex(nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(MutexBetweenProcesses, LaterCopySeesTheNameAndTheSharedSection) {
  const std::string name = UniqueName();
  Holder holder(name, 0x5A5A);
  ASSERT_EQ(holder.Report(), "created");
  // This process never writes the variable (on Windows that would write the holder's too).
  const Opened opened = Open(name, TRUE);
  ASSERT_NE(opened.handle, nullptr);
  EXPECT_EQ(opened.error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(sharedTestWindow), 0x5A5Au);
  EXPECT_FALSE(ReleaseMutex(opened.handle));  // an existing mutex is not owned
  CloseHandle(opened.handle);
  EXPECT_EQ(holder.Finish(), 0);
}

TEST(MutexBetweenProcesses, NameIsFreedWhenTheHolderEnds) {
  const std::string name = UniqueName();
  Holder holder(name, 1);
  ASSERT_EQ(holder.Report(), "created");
  ASSERT_EQ(holder.Finish(), 0);
  const Opened opened = Open(name);
  EXPECT_EQ(opened.error, 0u);
  CloseHandle(opened.handle);
}

TEST(MutexBetweenProcesses, NameLivesWhileALaterCopyHasItOpen) {
  const std::string name = UniqueName();
  Holder first(name, 1);
  ASSERT_EQ(first.Report(), "created");
  const Opened opened = Open(name);
  ASSERT_EQ(opened.error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  ASSERT_EQ(first.Finish(), 0);
  Sleep(100);  // on Linux the name passes to this process moments after the holder ends

  Holder second(name, 2);
  EXPECT_EQ(second.Report(), "existed");
  EXPECT_EQ(second.Finish(), 0);
  CloseHandle(opened.handle);

  Holder third(name, 3);
  EXPECT_EQ(third.Report(), "created");
  EXPECT_EQ(third.Finish(), 0);
}

TEST(MutexBetweenProcesses, CopiesStartedTogetherHaveOneHolder) {
  const std::string name = UniqueName();
  std::vector<std::unique_ptr<Holder>> holders;
  for (int i = 0; i < 4; ++i) holders.push_back(std::make_unique<Holder>(name, i + 1));
  int created = 0;
  for (auto& holder : holders) {
    const std::string report = holder->Report();
    EXPECT_TRUE(report == "created" || report == "existed") << report;
    created += report == "created";
  }
  EXPECT_EQ(created, 1);
  for (auto& holder : holders) EXPECT_EQ(holder->Finish(), 0);
}

#ifndef _WIN32

TEST(PeerLink, AskPeerReachesTheHolder) {
  const std::string name = UniqueName();
  Holder holder(name, 1);
  ASSERT_EQ(holder.Report(), "created");
  const Opened opened = Open(name);
  ASSERT_EQ(opened.error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  int32_t answer = 0;
  ASSERT_TRUE(kernel::AskPeer(reinterpret_cast<HWND>(0x30), kernel::PeerRequest::LastActivePopup, 7,
                              answer));
  EXPECT_EQ(answer, 0x30 + 4 * 1000 + 7);  // as the holder's handler computes it
  CloseHandle(opened.handle);
  EXPECT_EQ(holder.Finish(), 0);
}

TEST(PeerLink, AskPeerFailsWithoutAnAnswer) {
  const std::string name = UniqueName();
  Holder silent(name, 1, false);
  ASSERT_EQ(silent.Report(), "created");
  const Opened opened = Open(name);
  int32_t answer = 99;
  EXPECT_FALSE(kernel::AskPeer(nullptr, kernel::PeerRequest::IsIconic, 0, answer));
  EXPECT_EQ(answer, 99);
  CloseHandle(opened.handle);
  ASSERT_EQ(silent.Finish(), 0);
  // The holder has gone and the name with it.
  EXPECT_FALSE(kernel::AskPeer(nullptr, kernel::PeerRequest::IsIconic, 0, answer));
}

// Another user on the machine, sharing a runtime folder that anyone may write in, squats
// everything of the name it can: the lock folder, the lock file (locked), the socket (listening)
// and the abstract address that an older build used. None of it counts: the name is free for this
// user, whose own copies still find one another.
TEST(PeerLink, AnotherUserCannotTakeOrFakeTheName) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  // Short, for the squatter's socket address.
  char shared[] = "/tmp/quillo-shared-XXXXXX";
  ASSERT_NE(mkdtemp(shared), nullptr);
  ASSERT_EQ(chmod(shared, 01777), 0);
  const std::string ownRuntime = std::getenv("XDG_RUNTIME_DIR");
  setenv("XDG_RUNTIME_DIR", shared, 1);
  const std::string name = UniqueName();
  {
    ChildProcess squatter({kSquatterMode, name});
    EXPECT_EQ(squatter.ReadLine(), "squatted");
    const Opened opened = Open(name);
    EXPECT_NE(opened.handle, nullptr);
    EXPECT_EQ(opened.error, 0u);
    Holder holder(name, 1);
    EXPECT_EQ(holder.Report(), "existed");
    EXPECT_EQ(holder.Finish(), 0);
    CloseHandle(opened.handle);
    EXPECT_EQ(squatter.Finish(), 0);
  }
  setenv("XDG_RUNTIME_DIR", ownRuntime.c_str(), 1);
  std::filesystem::remove_all(shared);
}

// Squatter mode: NAME. As the user nobody, in the runtime folder: the lock folder open to all,
// the name's lock file locked, its socket listening, and the older build's abstract address.
int RunSquatter(const std::string& name) {
  if (seteuid(65534) != 0) return 1;
  const std::string folder = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/quillo";
  if (mkdir(folder.c_str(), 0777) != 0 || chmod(folder.c_str(), 0777) != 0) return 1;
  const int lock = open((folder + "/" + name + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) return 1;
  std::vector<int> sockets;
  for (const std::string& path :
       {folder + "/" + name + ".sock", std::string(1, '\0') + "quillo-mutex/0/" + name}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), std::min(path.size(), sizeof address.sun_path - 1));
    const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(socket, 4) != 0)
      return 1;
    sockets.push_back(socket);
  }
  std::printf("squatted\n");
  std::fflush(stdout);
  std::string ignored;
  while (std::getline(std::cin, ignored)) {
  }
  for (int socket : sockets) close(socket);
  close(lock);
  // Back to root, which the leak checker run at exit under the sanitizers needs.
  return seteuid(0) == 0 ? 0 : 1;
}

#endif

// Holder mode: NAME WINDOW answer|silent.
int RunHolder(const std::string& name, uintptr_t window, bool answersPeers) {
  sharedTestWindow = reinterpret_cast<HWND>(window);
#ifndef _WIN32
  if (answersPeers) {
    kernel::SetPeerHandler([](HWND target, kernel::PeerRequest request, uint32_t argument) {
      return static_cast<int32_t>(reinterpret_cast<uintptr_t>(target) +
                                  static_cast<uint32_t>(request) * 1000 + argument);
    });
  }
#else
  (void)answersPeers;
#endif
  HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  if (mutex == nullptr) return 1;
  if (!existed) ReleaseMutex(mutex);
  std::printf("%s\n", existed ? "existed" : "created");
  std::fflush(stdout);
  std::string ignored;
  while (std::getline(std::cin, ignored)) {
  }
  CloseHandle(mutex);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == kHolderMode) {
    return RunHolder(argv[2], std::stoul(argv[3]), std::string(argv[4]) == "answer");
  }
#ifndef _WIN32
  if (argc == 3 && std::string(argv[1]) == kSquatterMode) return RunSquatter(argv[2]);
#endif
  testing::InitGoogleTest(&argc, argv);
  OwnRuntimeFolder runtime;
  return RUN_ALL_TESTS();
}
