#include "tests/wine/builds.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

const char* BuildName(Build build) { return build == Build::kLinux ? "linux" : "windows"; }

void PrintTo(Build build, std::ostream* os) { *os << BuildName(build); }

bool WindowsBuildGiven() {
  return !Environment("QUILLO_WINDOWS_PROGRAM").empty() && !Environment("QUILLO_WINE_DIR").empty();
}

std::vector<std::string> BuildCommand(Build build) {
  if (build == Build::kLinux) return {QUILLO_PROGRAM};
  return WineCommand(Environment("QUILLO_WINDOWS_PROGRAM"));
}

std::vector<std::string> WineCommand(const std::string& program) {
  return {QUILLO_WINE_RUN, Environment("QUILLO_WINE_DIR"), program};
}

void EndWinePrograms() {
  std::string command = "WINEPREFIX='" + Environment("QUILLO_WINE_DIR") +
                        "/prefix' wineserver -k > /dev/null 2>&1; WINEPREFIX='" +
                        Environment("QUILLO_WINE_DIR") + "/prefix' wineserver -w";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "wineserver -k failed\n");
}
