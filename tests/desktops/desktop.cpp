#include "tests/desktops/desktop.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/desktops/desktop_parts.h"

std::string DesktopName(DesktopKind kind) {
  switch (kind) {
    case DesktopKind::BareX:
      return "BareX";
    case DesktopKind::Openbox:
      return "Openbox";
    case DesktopKind::Mutter:
      return "Mutter";
    case DesktopKind::SwayWayland:
      return "SwayWayland";
    case DesktopKind::SwayXWayland:
      return "SwayXWayland";
  }
  return "";
}

std::unique_ptr<Desktop> MakeDesktop(DesktopKind kind) {
  if (kind == DesktopKind::SwayWayland || kind == DesktopKind::SwayXWayland)
    return MakeSwayDesktop(kind);
  return MakeXDesktop(kind);
}

int WaitForScaledScreen(Desktop& desktop, const Image& screen, const ScreenPlacement& placement,
                        int tolerance, double seconds, Image* last, std::string* where,
                        const ScreenRect* only) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int failures = -1;
  do {
    *last = desktop.Screenshot();
    if (!last->Empty()) {
      failures = CountScaledDifferences(*last, screen, placement, tolerance, where, only);
      if (failures == 0) return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (std::chrono::steady_clock::now() < deadline);
  return failures;
}

std::string DesktopWorkDirectory(const std::string& caseName) {
  const std::filesystem::path folder = std::filesystem::path(QUILLO_DESKTOPS_WORK_DIR) / caseName;
  std::filesystem::create_directories(folder);
  return folder.string();
}

bool HasProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

RuntimeDirectory::RuntimeDirectory(RuntimeDirectory&& other) noexcept : path_(other.path_) {
  other.path_.clear();
}

RuntimeDirectory& RuntimeDirectory::operator=(RuntimeDirectory&& other) noexcept {
  std::swap(path_, other.path_);
  return *this;
}

RuntimeDirectory::~RuntimeDirectory() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

RuntimeDirectory MakeRuntimeDirectory() {
  char name[] = "/tmp/quillo-desktop-XXXXXX";
  return RuntimeDirectory(mkdtemp(name) != nullptr ? name : "");
}
