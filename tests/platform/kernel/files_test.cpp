// The _lopen family, CreateFileA and its companions, share modes, moving, deleting, folders and
// attributes, as the Windows interface gives them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/winapi.h"
#include "scratch_folder.h"
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/support/no_file_handles.h"
#endif

namespace {

constexpr DWORD kNoError = 0;

void WriteText(const char* path, const std::string& text) {
  HFILE file = _lcreat(path, 0);
  ASSERT_NE(file, HFILE_ERROR) << path;
  ASSERT_EQ(_lwrite(file, text.data(), static_cast<UINT>(text.size())), text.size());
  ASSERT_EQ(_lclose(file), 0);
}

// The file's contents, or "<missing>".
std::string ReadText(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  char buffer[256];
  DWORD read = 0;
  ReadFile(file, buffer, sizeof buffer, &read, nullptr);
  CloseHandle(file);
  return std::string(buffer, read);
}

class Files : public testing::Test {
 protected:
  ScratchFolder folder_;
};

TEST_F(Files, LopenFamilyReadsWritesAndSeeks) {
  SetLastError(ERROR_INVALID_DATA);
  HFILE file = _lcreat("page.dat", 0);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(GetLastError(), kNoError);
  EXPECT_EQ(_lwrite(file, "0123456789", 10), 10u);
  EXPECT_EQ(_hwrite(file, "ab", 2), 2);
  EXPECT_EQ(_llseek(file, 0, FILE_CURRENT), 12);
  EXPECT_EQ(_llseek(file, 3, FILE_BEGIN), 3);
  char buffer[16] = {};
  EXPECT_EQ(_lread(file, buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "3456");
  EXPECT_EQ(_llseek(file, -2, FILE_END), 10);
  EXPECT_EQ(_hread(file, buffer, 16), 2);  // a short read at the end
  EXPECT_EQ(_lread(file, buffer, 16), 0u);
  EXPECT_EQ(_lclose(file), 0);

  file = _lopen("page.dat", OF_READ | OF_SHARE_DENY_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(GetLastError(), kNoError);
  EXPECT_EQ(_lread(file, buffer, 16), 12u);
  _lclose(file);
}

TEST_F(Files, LwriteOfZeroBytesTruncates) {
  HFILE file = _lcreat("page.dat", 0);
  _lwrite(file, "0123456789", 10);
  _llseek(file, 4, FILE_BEGIN);
  EXPECT_EQ(_lwrite(file, "", 0), 0u);
  EXPECT_EQ(_llseek(file, 0, FILE_END), 4);
  _llseek(file, 2, FILE_BEGIN);
  EXPECT_EQ(_hwrite(file, "", 0), 0);
  EXPECT_EQ(_llseek(file, 0, FILE_END), 2);
  _lclose(file);
  EXPECT_EQ(ReadText("page.dat"), "01");
}

TEST_F(Files, SeekOrigins) {
  WriteText("page.dat", "0123456789");
  HFILE file = _lopen("page.dat", OF_READ);
  _llseek(file, 4, FILE_BEGIN);
  EXPECT_EQ(_llseek(file, -10, FILE_CURRENT), HFILE_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_EQ(_llseek(file, 0, FILE_CURRENT), 4);  // unchanged
  EXPECT_EQ(_llseek(file, 0, 5), HFILE_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(_llseek(file, 100, FILE_BEGIN), 100);  // past the end is allowed
  char buffer[4];
  EXPECT_EQ(_lread(file, buffer, 4), 0u);
  _lclose(file);
}

TEST_F(Files, OpenSetsLastError) {
  WriteText("page.dat", "x");
  EXPECT_NE(_lcreat("page.dat", 0), HFILE_ERROR);  // truncates
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  HANDLE file = CreateFileA("new.dat", GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  EXPECT_EQ(GetLastError(), kNoError);
  CloseHandle(file);
  file = CreateFileA("new.dat", GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(file);
  EXPECT_EQ(CreateFileA("new.dat", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
}

TEST_F(Files, MissingFilesAndFolders) {
  struct Case {
    const char* path;
    DWORD error;
  };
  for (const Case& missing :
       {Case{"none.dat", ERROR_FILE_NOT_FOUND}, Case{".\\NoFolder\\none.dat", ERROR_PATH_NOT_FOUND},
        Case{"", ERROR_PATH_NOT_FOUND}}) {
    EXPECT_EQ(_lopen(missing.path, OF_READ), HFILE_ERROR) << missing.path;
    EXPECT_EQ(GetLastError(), missing.error) << missing.path;
    EXPECT_EQ(GetFileAttributesA(missing.path), INVALID_FILE_ATTRIBUTES) << missing.path;
    EXPECT_EQ(GetLastError(), missing.error) << missing.path;
  }
  EXPECT_EQ(_lcreat(".\\NoFolder\\new.dat", 0), HFILE_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  CreateDirectoryA("Folder", nullptr);
  EXPECT_EQ(_lopen("Folder", OF_READ), HFILE_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(Files, ClosedHandlesAndAccessRights) {
  WriteText("page.dat", "abc");
  HFILE file = _lopen("page.dat", OF_READ);
  char buffer[4];
  EXPECT_EQ(_lwrite(file, "x", 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(_lread(file, buffer, 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  file = _lopen("page.dat", OF_WRITE);
  EXPECT_EQ(_lread(file, buffer, 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  _lclose(file);
  EXPECT_EQ(ReadText("page.dat"), "abc");
}

struct SharePair {
  const char* name;
  int first;   // _lopen mode of the handle already open
  int second;  // _lopen mode of the later open; -1 for _lcreat
  bool allowed;
};

class ShareModes : public testing::TestWithParam<SharePair> {
 protected:
  ScratchFolder folder_;
};

TEST_P(ShareModes, LaterOpenIsAllowedOrRefused) {
  WriteText("printer.dta", "1234");
  HFILE first = _lopen("printer.dta", GetParam().first);
  ASSERT_NE(first, HFILE_ERROR);
  HFILE second =
      GetParam().second < 0 ? _lcreat("printer.dta", 0) : _lopen("printer.dta", GetParam().second);
  if (GetParam().allowed) {
    EXPECT_NE(second, HFILE_ERROR);
    _lclose(second);
  } else {
    EXPECT_EQ(second, HFILE_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  _lclose(first);
  if (!GetParam().allowed) {
    EXPECT_EQ(ReadText("printer.dta"), "1234");  // a refused _lcreat truncates nothing
    second = GetParam().second < 0 ? _lcreat("printer.dta", 0)
                                   : _lopen("printer.dta", GetParam().second);
    EXPECT_NE(second, HFILE_ERROR) << "allowed once the first handle is closed";
    _lclose(second);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShareModes,
    testing::Values(SharePair{"TwoReadersDenyingWrite", OF_READ | OF_SHARE_DENY_WRITE,
                              OF_READ | OF_SHARE_DENY_WRITE, true},
                    SharePair{"CompatibleReader", OF_READ | OF_SHARE_DENY_WRITE, OF_READ, true},
                    SharePair{"WriterWhileWriteDenied", OF_READ | OF_SHARE_DENY_WRITE,
                              OF_READWRITE | OF_SHARE_DENY_WRITE, false},
                    SharePair{"CreateWhileWriteDenied", OF_READ | OF_SHARE_DENY_WRITE, -1, false},
                    SharePair{"DenyingWriteWhileWriting", OF_WRITE, OF_READ | OF_SHARE_DENY_WRITE,
                              false},
                    SharePair{"ReaderWhileExclusive", OF_READ | OF_SHARE_EXCLUSIVE, OF_READ, false},
                    SharePair{"CompatibleReaderAndWriter", OF_READ, OF_READWRITE, true}),
    [](const testing::TestParamInfo<SharePair>& info) { return std::string(info.param.name); });

TEST_F(Files, BackslashIsASeparator) {
  ASSERT_TRUE(CreateDirectoryA(".\\SaveQL02", nullptr));
  WriteText(".\\SaveQL02\\p0001.QL2", "page one");
  EXPECT_EQ(ReadText("./SaveQL02/p0001.QL2"), "page one");
  EXPECT_EQ(GetFileAttributesA(".\\SaveQL02"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(Files, CreateFileAndReadFile) {
  WriteText("quill2.mid", "MThd0123456789");
  HANDLE file = CreateFileA("quill2.mid", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file, &high), 14u);
  EXPECT_EQ(high, 0u);
  char buffer[20];
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(file, buffer, 4, &read, nullptr));
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_CURRENT), 10u);
  EXPECT_TRUE(ReadFile(file, buffer, 20, &read, nullptr));
  EXPECT_EQ(std::string(buffer, read), "6789");
  EXPECT_TRUE(ReadFile(file, buffer, 20, &read, nullptr));  // at the end: TRUE and 0 bytes
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  DWORD written = 5;
  EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(written, 0u);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(
      CreateFileA("none.mid", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
      INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, MoveFileExReplacesTheTarget) {
  WriteText("p0001.QL2", "old page");
  WriteText("p0001.tmp", "new page");
  ASSERT_TRUE(
      MoveFileExA("p0001.tmp", "p0001.QL2", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(ReadText("p0001.QL2"), "new page");
  EXPECT_EQ(GetFileAttributesA("p0001.tmp"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Files, MoveFileExRefusals) {
  WriteText("a.dat", "a");
  WriteText("b.dat", "b");
  CreateDirectoryA("Folder", nullptr);
  EXPECT_FALSE(MoveFileExA("a.dat", "b.dat", 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(MoveFileExA("none.dat", "b.dat", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(MoveFileExA("a.dat", ".\\NoFolder\\a.dat", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(MoveFileExA("a.dat", "Folder", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  HFILE open = _lopen("b.dat", OF_READ | OF_SHARE_DENY_WRITE);
  EXPECT_FALSE(MoveFileExA("a.dat", "b.dat", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(MoveFileExA("b.dat", "c.dat", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  _lclose(open);
  EXPECT_EQ(ReadText("a.dat"), "a");
  EXPECT_EQ(ReadText("b.dat"), "b");
}

TEST_F(Files, DeleteFileRefusals) {
  WriteText("page.dat", "x");
  CreateDirectoryA("Folder", nullptr);
  EXPECT_FALSE(DeleteFileA("none.dat"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(DeleteFileA("Folder"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HFILE open = _lopen("page.dat", OF_READ);
  EXPECT_FALSE(DeleteFileA("page.dat"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  _lclose(open);
  EXPECT_TRUE(DeleteFileA("page.dat"));
  EXPECT_EQ(GetFileAttributesA("page.dat"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Files, FoldersAndAttributes) {
  EXPECT_TRUE(CreateDirectoryA("SaveQL02", nullptr));
  EXPECT_FALSE(CreateDirectoryA("SaveQL02", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryA(".\\NoFolder\\Inner", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  WriteText("page.dat", "x");
  EXPECT_EQ(GetFileAttributesA("page.dat"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
  HFILE readOnly = _lcreat("locked.dat", 1);
  ASSERT_NE(readOnly, HFILE_ERROR);
  _lclose(readOnly);
  EXPECT_EQ(GetFileAttributesA("locked.dat"),
            static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
}

TEST_F(Files, CurrentDirectory) {
  CreateDirectoryA("Inner", nullptr);
  char path[MAX_PATH];
  const DWORD length = GetCurrentDirectoryA(sizeof path, path);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(GetCurrentDirectoryA(length, path), length + 1);  // no room for the zero

  ASSERT_TRUE(SetCurrentDirectoryA(".\\Inner"));
  char inner[MAX_PATH];
  EXPECT_EQ(GetCurrentDirectoryA(sizeof inner, inner), length + 6);
  EXPECT_EQ(std::string(inner).substr(length + 1), "Inner");
  EXPECT_FALSE(SetCurrentDirectoryA("NoFolder"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

#ifndef _WIN32

// A socket file at `path`, bound and left without a listener.
void MakeSocketFile(const char* path) {
  const int bound = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
  ASSERT_EQ(bind(bound, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(bound);
}

// What is not a file (a FIFO, a socket, a device, a link to nothing) is refused at once by every
// open and create, with an answer instead of a wait or a retry without end.
TEST_F(Files, WhatIsNotAFileIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  MakeSocketFile("socket");
  ASSERT_EQ(symlink("none.dat", "broken"), 0);
  ASSERT_EQ(symlink("/dev/zero", "device"), 0);
  struct Case {
    const char* path;
    DWORD error;
  };
  for (const Case& refused :
       {Case{"fifo", ERROR_ACCESS_DENIED}, Case{"socket", ERROR_ACCESS_DENIED},
        Case{"device", ERROR_ACCESS_DENIED}, Case{"broken", ERROR_FILE_NOT_FOUND}}) {
    SCOPED_TRACE(refused.path);
    EXPECT_EQ(_lopen(refused.path, OF_READ | OF_SHARE_DENY_WRITE), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), refused.error);
    EXPECT_EQ(_lopen(refused.path, OF_READWRITE | OF_SHARE_DENY_WRITE), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), refused.error);
    EXPECT_EQ(_lcreat(refused.path, 0), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), refused.error);
    for (DWORD disposition : {CREATE_ALWAYS, OPEN_ALWAYS, OPEN_EXISTING}) {
      EXPECT_EQ(CreateFileA(refused.path, GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr),
                INVALID_HANDLE_VALUE);
      EXPECT_EQ(GetLastError(), refused.error) << disposition;
    }
  }
  // Nothing was made behind the link.
  EXPECT_EQ(GetFileAttributesA("none.dat"), INVALID_FILE_ATTRIBUTES);
  // The file of a successful open blocks again as usual.
  WriteText("page.dat", "page");
  HFILE file = _lopen("page.dat", OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  char bytes[4];
  EXPECT_EQ(_lread(file, bytes, sizeof bytes), 4u);
  _lclose(file);
}

// A file moved over another takes its permission bits; a link in the target's place is replaced,
// not followed; a FIFO there is not replaced.
TEST_F(Files, MoveFileExKeepsTheTargetsPermissionsAndNeverFollowsALink) {
  WriteText("page.dat", "old");
  ASSERT_EQ(chmod("page.dat", 0640), 0);
  WriteText("page.tmp", "new");
  ASSERT_TRUE(MoveFileExA("page.tmp", "page.dat", MOVEFILE_REPLACE_EXISTING));
  struct stat status;
  ASSERT_EQ(stat("page.dat", &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);

  WriteText("outside.dat", "outside");
  ASSERT_EQ(symlink("outside.dat", "linked.dat"), 0);
  WriteText("page.tmp", "new");
  ASSERT_TRUE(MoveFileExA("page.tmp", "linked.dat", MOVEFILE_REPLACE_EXISTING));
  ASSERT_EQ(lstat("linked.dat", &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(ReadText("outside.dat"), "outside");

  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  WriteText("page.tmp", "new");
  EXPECT_FALSE(MoveFileExA("page.tmp", "fifo", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// Root replacing a file of another user's keeps it that user's, and a file root makes in that
// user's folder is the user's too.
TEST_F(Files, RootKeepsTheOwnerOfWhatItReplacesAndMakes) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  WriteText("page.dat", "old");
  ASSERT_EQ(chown("page.dat", 65534, 65534), 0);
  ASSERT_EQ(chmod("page.dat", 0640), 0);
  WriteText("page.tmp", "new");
  ASSERT_TRUE(
      MoveFileExA("page.tmp", "page.dat", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  struct stat status;
  ASSERT_EQ(stat("page.dat", &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 0777, 0640u);

  ASSERT_EQ(mkdir("book", 0755), 0);
  ASSERT_EQ(chown("book", 65534, 65534), 0);
  WriteText("book\\new.dat", "new");
  ASSERT_EQ(stat("book/new.dat", &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
}

// A process that has run out of file handles, by a fault elsewhere, still makes, writes and
// durably moves a file into place: the file calls keep spares for it.
TEST_F(Files, ASaveWorksWhenTheProcessHasRunOutOfFileHandles) {
  WriteText("page.dat", "old");
  const NoFileHandlesLeft noHandles;
  ASSERT_TRUE(noHandles.Exhausted());
  for (int round = 0; round < 2; ++round) {
    WriteText("page.tmp", "new " + std::to_string(round));
    EXPECT_TRUE(
        MoveFileExA("page.tmp", "page.dat", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(ReadText("page.dat"), "new " + std::to_string(round));
  }
}

#endif

TEST(Module, HandleAndFileName) {
  HMODULE module = GetModuleHandleA(nullptr);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), module);
  char path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameA(module, path, sizeof path);
  ASSERT_GT(length, 0u);
  EXPECT_NE(std::string(path).find("kernel_files_test"), std::string::npos) << path;

  // Cut short (Windows terminates the text since Vista; Wine, like XP, does not).
  char small[6];
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), sizeof small);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(small, sizeof small - 1), std::string(path, sizeof small - 1));
}

}  // namespace
