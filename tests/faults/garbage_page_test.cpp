// A page file replaced by garbage while the program runs: the next turn passes over it and sets it
// aside as "<page>.broken" (one copy, the latest), for the next start to put the pristine page
// back; garbage in place of the page shown is replaced by that page at the next turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "shell/commands.h"
#include "shell/page_table.h"
#include "tests/e2e/images.h"
#include "tests/soak/saved_page.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<char> bytes(count);
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

struct Garbage {
  const char* name;
  std::vector<char> bytes;
};

std::vector<Garbage> GarbageKinds() {
  std::vector<char> tagged = RandomBytes(497350, 2);
  tagged[0] = 'Q';
  tagged[1] = '2';
  return {
      {"random bytes", RandomBytes(497350, 1)},
      {"the page tag, then random bytes", tagged},
      {"a few random bytes", RandomBytes(9, 3)},
      {"nothing", {}},
  };
}

void Write(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class GarbagePages : public ProgramFixture {
 protected:
  void Turn(int command) {
    SendMessageA(window_, WM_COMMAND, command, 0);
    Pump();
  }
  int ShownPage() { return PageCounter().GetPageNumber() + 1; }
};

TEST_F(GarbagePages, AreNextPassedOverAndSetAside) {
  StartProgram();
  OpenBook();
  ASSERT_EQ(ShownPage(), 1);
  for (const Garbage& garbage : GarbageKinds()) {
    SCOPED_TRACE(garbage.name);
    Write(PagePath(2), garbage.bytes);
    Turn(ID_PAGE_DOWN);
    EXPECT_EQ(ShownPage(), 3);
    Turn(ID_PAGE_UP);
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_FALSE(fs::exists(PagePath(2)));
    EXPECT_TRUE(FileBytes(PagePath(2) + ".broken") == garbage.bytes);
    EXPECT_TRUE(IsWindow(window_));
  }
}

TEST_F(GarbagePages, InPlaceOfThePageShownAreReplacedByItAtTheNextTurn) {
  StartProgram();
  OpenBook();
  std::vector<uint8_t> shown;
  ReadPage(PristinePage(1), &shown);
  for (const Garbage& garbage : GarbageKinds()) {
    SCOPED_TRACE(garbage.name);
    Write(PagePath(1), garbage.bytes);
    Turn(ID_PAGE_DOWN);
    EXPECT_EQ(SavedPageFault(FileBytes(PagePath(1))), "");
    std::vector<uint8_t> saved;
    ReadPage(PagePath(1), &saved);
    EXPECT_TRUE(saved == shown);
    Turn(ID_PAGE_UP);
    ASSERT_EQ(ShownPage(), 1);
  }
}

}  // namespace
