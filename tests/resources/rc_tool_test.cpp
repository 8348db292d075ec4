// The resource compiler as the build runs it: its outputs and its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class RcTool : public testing::Test {
 protected:
  RcTool() {
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("quillo-rc-" + std::to_string(random()));
    fs::create_directories(folder_ / "art" / "bitmaps");
  }
  ~RcTool() override { fs::remove_all(folder_); }

  // Runs the compiler on `script`; returns its exit status, with its messages in errors_.
  int Compile(const std::string& script) {
    Write(folder_ / "test.rc", script);
    const std::string command =
        std::string("\"") + QUILLO_RC_TOOL + "\" \"" + (folder_ / "test.rc").string() + "\" \"" +
        (folder_ / "art").string() + "\" \"" + Out(".s") + "\" \"" + Out(".cpp") + "\" \"" +
        Out(".d") + "\" 2> \"" + Out(".errors") + "\"";
    const int status = std::system(command.c_str());
    errors_ = Contents(Out(".errors"));
    return status;
  }

  std::string Out(const char* extension) const { return (folder_ / "out").string() + extension; }

  fs::path folder_;
  std::string errors_;
};

TEST_F(RcTool, DepfileListsTheScriptAndEveryEmbeddedFile) {
  Write(folder_ / "art" / "bitmaps" / "Frame.bmp", "BM012345678901BITS");
  Write(folder_ / "art" / "click.wav", "RIFF");
  ASSERT_EQ(Compile("Frame BITMAP \"bitmaps\\\\Frame.bmp\"\n1 WAVE \"click.wav\"\n"), 0) << errors_;
  const std::string depfile = Contents(Out(".d"));
  EXPECT_EQ(depfile.find(Out(".s") + ": "), 0u) << depfile;
  for (const fs::path& input : {folder_ / "test.rc", folder_ / "art" / "bitmaps" / "Frame.bmp",
                                folder_ / "art" / "click.wav"}) {
    EXPECT_NE(depfile.find(input.string()), std::string::npos) << input << "\n" << depfile;
  }
}

TEST_F(RcTool, MissingFileIsAClearError) {
  EXPECT_NE(Compile("// art\n\nTitles BITMAP \"bitmaps/Titles.bmp\"\n"), 0);
  EXPECT_NE(errors_.find("line 3: cannot read \"bitmaps/Titles.bmp\""), std::string::npos)
      << errors_;
  EXPECT_FALSE(fs::exists(Out(".s")));
}

TEST_F(RcTool, BitmapMustBeABitmapFile) {
  Write(folder_ / "art" / "fake.bmp", "GIF89a not a bitmap");
  EXPECT_NE(Compile("Fake BITMAP \"fake.bmp\"\n"), 0);
  EXPECT_NE(errors_.find("line 1: \"fake.bmp\" is not a bitmap file"), std::string::npos)
      << errors_;
}

TEST_F(RcTool, ScriptFaultStopsTheBuild) {
  EXPECT_NE(Compile("Frame BITMAP\n"), 0);
  EXPECT_NE(errors_.find("expected a file name"), std::string::npos) << errors_;
}

}  // namespace
