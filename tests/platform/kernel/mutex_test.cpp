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
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/kernel/lock_folder.h"
#include "platform/kernel/peer.h"
#include "platform/kernel/peer_socket.h"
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
  Sleep(300);  // on Linux the name passes to this process moments after the holder ends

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

// Sets XDG_RUNTIME_DIR (unset when `value` is null) for as long as the object lives.
class RuntimeSetting {
 public:
  explicit RuntimeSetting(const char* value) : old_(std::getenv("XDG_RUNTIME_DIR")) {
    if (value == nullptr) {
      unsetenv("XDG_RUNTIME_DIR");
    } else {
      setenv("XDG_RUNTIME_DIR", value, 1);
    }
  }
  ~RuntimeSetting() { setenv("XDG_RUNTIME_DIR", old_.c_str(), 1); }

 private:
  std::string old_;
};

bool HolderAnswers() {
  int32_t answer = 0;
  return kernel::AskPeer(reinterpret_cast<HWND>(0x30), kernel::PeerRequest::LastActivePopup, 7,
                         answer) &&
         answer == 0x30 + 4 * 1000 + 7;
}

// The name is the current directory's, whatever the runtime folder of each process: the holder
// started with none, or with one that is not safe, is found by a process with its own, and the
// other way round; the holder's place is read from the lock file.
TEST(PeerLink, OneHolderWhateverTheRuntimeFolders) {
  char openToAll[] = "/tmp/quillo-open-XXXXXX";
  ASSERT_NE(mkdtemp(openToAll), nullptr);
  ASSERT_EQ(chmod(openToAll, 0777), 0);
  const std::string own = std::getenv("XDG_RUNTIME_DIR");
  const struct {
    const char* holder;
    const char* later;
  } cases[] = {{nullptr, own.c_str()},
               {own.c_str(), nullptr},
               {openToAll, own.c_str()},
               {own.c_str(), openToAll},
               {"relative", nullptr}};
  for (const auto& runtimes : cases) {
    SCOPED_TRACE(std::string(runtimes.holder ? runtimes.holder : "(none)") + " then " +
                 (runtimes.later ? runtimes.later : "(none)"));
    const std::string name = UniqueName();
    std::unique_ptr<Holder> holder;
    {
      RuntimeSetting setting(runtimes.holder);
      holder = std::make_unique<Holder>(name, 0x77);
    }
    ASSERT_EQ(holder->Report(), "created");
    RuntimeSetting setting(runtimes.later);
    const Opened opened = Open(name);
    EXPECT_EQ(opened.error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(sharedTestWindow), 0x77u);
    EXPECT_TRUE(HolderAnswers());
    CloseHandle(opened.handle);
    EXPECT_EQ(holder->Finish(), 0);
    sharedTestWindow = 0;
  }
  std::filesystem::remove_all(openToAll);
}

// Connections that say nothing, say too much or come by the hundred, more than the holder may
// open files, do not choke it: it serves one at a time, each for a fraction of a second, and
// still answers a real request among them.
TEST(PeerLink, AFloodOfConnectionsLeavesTheHolderAnswering) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit low = old;
  low.rlim_cur = 40;
  const std::string name = UniqueName();
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  Holder holder(name, 1);  // inherits the low limit
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
  ASSERT_EQ(holder.Report(), "created");
  const Opened opened = Open(name);
  ASSERT_EQ(opened.error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));

  kernel::LinkPlace place;
  int folder = -1;
  const int lock = kernel::OpenLockFile(name, folder);
  ASSERT_GE(lock, 0);
  ASSERT_TRUE(kernel::FindLinkPlace(lock, folder, place));
  std::vector<int> flood;
  int refused = 0;
  const std::vector<char> tooLong(4096, 'x');
  for (int i = 0; i < 200; ++i) {
    const int connection = kernel::ConnectNameSocket(place);
    if (connection < 0) {
      refused += errno == EAGAIN;
      continue;
    }
    if (i % 3 == 1) send(connection, tooLong.data(), tooLong.size(), MSG_DONTWAIT);
    if (i % 3 == 2) send(connection, "x", 1, MSG_DONTWAIT);
    flood.push_back(connection);
  }
  EXPECT_GT(refused, 100) << "the holder's queue is not short";
  EXPECT_TRUE(HolderAnswers()) << "no answer during the flood";
  // Every flooding connection was dropped without an answer.
  for (int connection : flood) {
    char reply[64];
    EXPECT_TRUE(kernel::WaitReadable(connection, 3000));
    EXPECT_LE(recv(connection, reply, sizeof reply, MSG_DONTWAIT), 0);
    close(connection);
  }
  EXPECT_TRUE(HolderAnswers()) << "no answer after the flood";
  close(place.folder);
  close(lock);
  close(folder);
  CloseHandle(opened.handle);
  EXPECT_EQ(holder.Finish(), 0);
}

// Another user on the machine, sharing a runtime folder that anyone may write in, squats
// everything there it can: the lock folder of older builds, lock files (locked) and sockets
// (listening) of the name, and the abstract address that an older build used. None of it counts:
// the name is this folder's, and this user's copies still find one another.
TEST(PeerLink, AnotherUserCannotTakeOrFakeTheName) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  // Short, for the squatter's socket address.
  char shared[] = "/tmp/quillo-shared-XXXXXX";
  ASSERT_NE(mkdtemp(shared), nullptr);
  ASSERT_EQ(chmod(shared, 0777), 0);
  RuntimeSetting setting(shared);
  const std::string name = UniqueName();
  {
    ChildProcess squatter({kSquatterMode, name});
    EXPECT_EQ(squatter.ReadLine(), "squatted");
    Holder holder(name, 1);
    EXPECT_EQ(holder.Report(), "created");
    const Opened opened = Open(name);
    EXPECT_EQ(opened.error, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(HolderAnswers());
    CloseHandle(opened.handle);
    EXPECT_EQ(holder.Finish(), 0);
    EXPECT_EQ(squatter.Finish(), 0);
  }
  std::filesystem::remove_all(shared);
}

// Squatter mode: NAME. As the user nobody, in the runtime folder: a lock folder open to all, the
// name's lock files there and at the top locked, sockets of the name listening, and the older
// build's abstract address.
int RunSquatter(const std::string& name) {
  if (seteuid(65534) != 0) return 1;
  const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = runtime + "/quillo";
  if (mkdir(folder.c_str(), 0777) != 0 || chmod(folder.c_str(), 0777) != 0) return 1;
  std::vector<int> held;
  for (const std::string& path : {folder + "/" + name + ".lock", runtime + "/." + name + ".lock"}) {
    const int lock = open(path.c_str(), O_RDWR | O_CREAT, 0666);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) return 1;
    held.push_back(lock);
  }
  for (const std::string& path : {folder + "/" + name + ".sock", runtime + "/." + name + ".sock",
                                  std::string(1, '\0') + "quillo-mutex/0/" + name}) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), std::min(path.size(), sizeof address.sun_path - 1));
    const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(socket, 4) != 0)
      return 1;
    held.push_back(socket);
  }
  std::printf("squatted\n");
  std::fflush(stdout);
  std::string ignored;
  while (std::getline(std::cin, ignored)) {
  }
  for (int descriptor : held) close(descriptor);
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
#ifndef _WIN32
  kernel::NameLockFolder("quillo");  // as the program's launcher names it
#endif
  if (argc == 5 && std::string(argv[1]) == kHolderMode) {
    return RunHolder(argv[2], std::stoul(argv[3]), std::string(argv[4]) == "answer");
  }
#ifndef _WIN32
  if (argc == 3 && std::string(argv[1]) == kSquatterMode) return RunSquatter(argv[2]);
#endif
  testing::InitGoogleTest(&argc, argv);
  OwnLockFolders folders;
  return RUN_ALL_TESTS();
}
