// Window calls on the window of another running copy reach that copy. The first copy is another
// run of this executable (see main).
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "tests/platform/kernel/child_process.h"
#include "tests/platform/user/test_windows.h"

namespace {

constexpr char kFirstCopyMode[] = "--first-copy";

// The first copy: holds the lock name, shows a window and minimises it, tells its handle, and runs
// until its standard input closes.
int RunFirstCopy(const std::string& lockName) {
  HANDLE lock = CreateMutexA(nullptr, TRUE, lockName.c_str());
  if (lock == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) return 1;
  ReleaseMutex(lock);
  HWND window = test::CreateTestWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  test::SetHandler(window, [](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return false;
  });
  ShowWindow(window, SW_MINIMIZE);
  std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
  std::fflush(stdout);
  std::thread([window] {
    std::string ignored;
    while (std::getline(std::cin, ignored)) {
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
  }).detach();
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
  CloseHandle(lock);
  return 0;
}

TEST(OtherCopy, WindowCallsOnItsWindowReachTheFirstCopy) {
  const std::string lockName = "QuilloUserOtherCopy-" + std::to_string(std::random_device()());
  ChildProcess first({kFirstCopyMode, lockName});
  ASSERT_TRUE(first.started());
  const std::string line = first.ReadLine();
  ASSERT_FALSE(line.empty());
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoul(line)));

  HANDLE lock = CreateMutexA(nullptr, TRUE, lockName.c_str());
  ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsIconic(window));
  EXPECT_TRUE(ShowWindow(window, SW_RESTORE));  // it was visible
  EXPECT_FALSE(IsIconic(window));
  EXPECT_EQ(GetLastActivePopup(window), window);  // it owns no popup
  EXPECT_TRUE(SetForegroundWindow(window));
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoul(line) + 1))));

  EXPECT_EQ(first.Finish(), 0);
  CloseHandle(lock);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kFirstCopyMode) return RunFirstCopy(argv[2]);
  testing::InitGoogleTest(&argc, argv);
  OwnLockFolders folders;
  return RUN_ALL_TESTS();
}
