#include "platform/host/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace host {
namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  const passwd* user = getpwuid(getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "/";
}

// The value of `name` (XDG_PICTURES_DIR...) in user-dirs.dirs: "$HOME/..." or an absolute path,
// quoted.
std::string ConfiguredFolder(const std::string& home, const std::string& name) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string folder = config != nullptr && *config == '/' ? config : home + "/.config";
  std::ifstream file(folder + "/user-dirs.dirs");
  const std::string key = name + "=\"";
  std::string line;
  while (std::getline(file, line)) {
    if (line.compare(0, key.size(), key) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    return value.empty() || value[0] != '/' ? std::string() : value;
  }
  return {};
}

// The folder `name` names when it exists, else the home folder.
std::string UserFolder(const std::string& name) {
  const std::string home = HomeFolder();
  const std::string folder = ConfiguredFolder(home, name);
  std::error_code error;
  if (!folder.empty() && std::filesystem::is_directory(folder, error)) return folder;
  return home;
}

}  // namespace

std::string PicturesFolder() { return UserFolder("XDG_PICTURES_DIR"); }

std::string DocumentsFolder() { return UserFolder("XDG_DOCUMENTS_DIR"); }

}  // namespace host
