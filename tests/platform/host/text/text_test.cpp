// Text is rendered even when the process has no file handle left to open the font with: the copy
// of the font built into the program stands in, at every size and weight.
#include "platform/host/text.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/no_file_handles.h"

namespace {

int Ink(const host::TextImage& image) {
  int ink = 0;
  for (uint8_t coverage : image.coverage) ink += coverage > 128;
  return ink;
}

TEST(Text, IsRenderedWhenNoFileHandleIsLeftForTheFont) {
  const host::TextImage before = host::RenderText("OK", 16, false, 0);
  ASSERT_GT(Ink(before), 20);

  std::optional<NoFileHandlesLeft> noHandles(std::in_place);
  ASSERT_TRUE(noHandles->Exhausted());
  // Sizes and weights not opened before.
  const host::TextImage regular =
      host::RenderText("All of the pages are missing or damaged.", 13, false, 300);
  const host::TextImage bold = host::RenderText("Quillo 2", 15, true, 0);
  noHandles.reset();

  EXPECT_GT(Ink(regular), 200);
  EXPECT_GT(regular.height, 13) << "broken into lines";
  EXPECT_GT(Ink(bold), 50);
  // The same font as the file's: the same size of text.
  const host::TextImage regularFromFile =
      host::RenderText("All of the pages are missing or damaged.", 14, false, 300);
  EXPECT_NEAR(regular.width, regularFromFile.width, regularFromFile.width / 5);
}

}  // namespace
