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
#include <unistd.h>

#include "platform/kernel/peer.h"
#include "platform/kernel/peer_socket.h"
#endif

HWND sharedTestWindow SHARED_SECTION_VARIABLE = 0;

namespace {

constexpr char kHolderMode[] = "--mutex-holder";
constexpr char kForeignHolderMode[] = "--foreign-holder";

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

TEST(PeerLink, NameHeldByAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const std::string name = UniqueName();
  ChildProcess squatter({kForeignHolderMode, name});
  ASSERT_EQ(squatter.ReadLine(), "bound");
  const Opened opened = Open(name);
  EXPECT_EQ(opened.handle, nullptr);
  EXPECT_EQ(opened.error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  int32_t answer = 0;
  EXPECT_FALSE(kernel::AskPeer(nullptr, kernel::PeerRequest::IsIconic, 0, answer));
  EXPECT_EQ(squatter.Finish(), 0);
}

// Foreign holder mode: NAME. Holds this user's address of the name as the user nobody.
int RunForeignHolder(const std::string& name) {
  if (seteuid(65534) != 0) return 1;
  const int socket = kernel::BindNameSocket(name);
  if (socket < 0) return 1;
  std::printf("bound\n");
  std::fflush(stdout);
  std::string ignored;
  while (std::getline(std::cin, ignored)) {
  }
  close(socket);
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
  if (argc == 3 && std::string(argv[1]) == kForeignHolderMode) return RunForeignHolder(argv[2]);
#endif
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
