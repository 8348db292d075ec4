#include "platform/host/desktop/lpoptions_default.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {
namespace {

// The destination of the file's first "Default NAME ..." or "Dest NAME ..." line (keywords in
// any case, as CUPS reads them).
std::string FirstDestinationIn(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::string keyword, name;
    if (!(words >> keyword >> name)) continue;
    for (char& c : keyword) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (keyword == "default" || keyword == "dest") return name;
  }
  return "";
}

}  // namespace

std::string LpoptionsDefault() {
  if (const char* home = std::getenv("HOME")) {
    const std::string name = FirstDestinationIn(std::string(home) + "/.cups/lpoptions");
    if (!name.empty()) return name;
  }
  const char* root = std::getenv("CUPS_SERVERROOT");
  return FirstDestinationIn(std::string(root != nullptr ? root : "/etc/cups") + "/lpoptions");
}

}  // namespace host
