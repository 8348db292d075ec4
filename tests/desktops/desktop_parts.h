// What the desktops share inside the harness.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "tests/desktops/desktop.h"
#include "tests/e2e/program_run.h"

std::unique_ptr<Desktop> MakeXDesktop(DesktopKind kind);

bool HasProgram(const std::string& name);
std::string FirstLine(const std::string& text);

// A runtime directory (0700, under /tmp so that socket paths stay short), removed with its
// contents at the end.
class RuntimeDirectory {
 public:
  RuntimeDirectory() = default;
  explicit RuntimeDirectory(const std::string& path) : path_(path) {}
  RuntimeDirectory(RuntimeDirectory&& other) noexcept;
  RuntimeDirectory& operator=(RuntimeDirectory&& other) noexcept;
  ~RuntimeDirectory();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
RuntimeDirectory MakeRuntimeDirectory();
