// The user's folders as the desktop names them.
#pragma once

#include <string>

namespace host {

// Where the user keeps pictures: XDG_PICTURES_DIR of the XDG user dirs ($XDG_CONFIG_HOME or
// ~/.config, user-dirs.dirs) when that folder exists, else the home folder.
std::string PicturesFolder();
// Where the user keeps documents, the same way with XDG_DOCUMENTS_DIR.
std::string DocumentsFolder();

}  // namespace host
