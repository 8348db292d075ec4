// The real program with no display to reach says so and ends with a failure, having written
// nothing into its data directory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "tests/e2e/program_run.h"

namespace fs = std::filesystem;

namespace {

// Every file under `folder` with its size and time of last change.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Listing(const std::string& folder) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
    }
  }
  return files;
}

TEST(NoDisplay, SaysSoAndEndsWithAFailureWritingNothing) {
  for (const std::string display : {"unset", ":9999"}) {
    const std::string data = FreshDataDirectory("no_display");
    const auto before = Listing(data);
    const std::string setting = display == "unset" ? "-u DISPLAY" : "DISPLAY=" + display;
    const std::string command = "cd '" + data + "' && env -u WAYLAND_DISPLAY " + setting +
                                " QUILLO_LOG=1 SDL_AUDIODRIVER=dummy timeout 20 '" +
                                QUILLO_PROGRAM + "' 2>&1";
    FILE* program = popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string said;
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), program) != nullptr) said += buffer;
    const int status = pclose(program);
    ASSERT_TRUE(WIFEXITED(status)) << display;
    EXPECT_NE(WEXITSTATUS(status), 0) << display;
    EXPECT_NE(WEXITSTATUS(status), 124) << display << ": still running after 20 s";
    EXPECT_NE(said.find("cannot open a display"), std::string::npos) << display << ": " << said;
    EXPECT_EQ(Listing(data), before) << display;
  }
}

}  // namespace
