#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "art/pages/line_art.h"
#include "art/pages/page_check.h"

namespace pageart {
namespace {

std::string PageName(int number) {
  char name[8];
  std::snprintf(name, sizeof name, "p%04d", number);
  return name;
}

class GeneratedPage : public testing::TestWithParam<int> {
 protected:
  std::string Path() const { return std::string(PAGE_DIR) + "/" + PageName(GetParam()) + ".QL2"; }
};

TEST_P(GeneratedPage, IsAOneBitPageOfTheProgramsLayoutThatPassesThePageCheck) {
  std::vector<uint8_t> file;
  ASSERT_TRUE(ReadFileBytes(Path(), &file)) << Path() << " is missing";
  const auto field = [&file](size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | file[at + i];
    return value;
  };
  ASSERT_EQ(file.size(), 63566u);
  EXPECT_EQ(field(0, 2), 0x3251u);
  EXPECT_EQ(field(2, 4), 63566u);
  EXPECT_EQ(field(6, 2), 0u);
  EXPECT_EQ(field(10, 4), 62u);
  EXPECT_EQ(field(14, 4), 40u);
  EXPECT_EQ(field(18, 4), 844u);
  EXPECT_EQ(field(22, 4), 588u);
  EXPECT_EQ(field(28, 2), 1u);
  EXPECT_EQ(field(30, 4), 0u);
  EXPECT_EQ(field(34, 4), 108u * 588u);
  EXPECT_EQ(field(54, 4), 0u);
  EXPECT_EQ(field(58, 4), 0xFFFFFFu);

  LineArt art;
  std::string error;
  ASSERT_TRUE(DecodePageFile(file, &art, &error)) << error;
  std::vector<IntendedSolid> solids;
  ASSERT_TRUE(ReadIntendedSolids(std::string(PAGE_SOURCE_DIR) + "/intended_solids.txt",
                                 PageName(GetParam()), &solids, &error))
      << error;
  const PageReport report = CheckPage(art, solids);
  for (const std::string& warning : report.warnings) ADD_FAILURE() << warning;
  for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(AllFifty, GeneratedPage, testing::Range(1, 51),
                         [](const testing::TestParamInfo<int>& info) {
                           return PageName(info.param);
                         });

}  // namespace
}  // namespace pageart
