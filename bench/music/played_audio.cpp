#include "bench/music/played_audio.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/fresh_data.h"
#include "tests/support/x_display.h"

namespace fs = std::filesystem;

namespace {

void FocusLargestWindow(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return;
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(connection, children[i], &attributes) &&
          attributes.map_state == IsViewable && attributes.width >= 640) {
        XSetInputFocus(connection, children[i], RevertToParent, CurrentTime);
      }
    }
    XFree(children);
  }
  XSync(connection, False);
  XCloseDisplay(connection);
}

}  // namespace

pid_t StartWithAudio(const XDisplay& server, const std::vector<std::string>& command,
                     const fs::path& folder,
                     const std::vector<std::pair<std::string, std::string>>& audio) {
  // A runtime folder of its own, so that its single-copy lock meets no other copy.
  const std::string runtime = RuntimeFolderBeside(folder).string();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    for (const auto& [name, value] : audio) setenv(name.c_str(), value.c_str(), 1);
    setenv("OMP_NUM_THREADS", "1", 0);  // as the launcher starts the program
    std::vector<char*> arguments;
    for (const std::string& argument : command)
      arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execv(arguments[0], arguments.data());
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  FocusLargestWindow(server.Name());
  return child;
}

pid_t StartWithDiskAudio(const XDisplay& server, const std::vector<std::string>& command,
                         const fs::path& folder, const fs::path& audio) {
  return StartWithAudio(server, command, folder,
                        {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio.string()}});
}

void StopProcess(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::vector<float> LeftChannel(const fs::path& audio) {
  std::ifstream file(audio, std::ios::binary);
  std::vector<float> left;
  float frame[2];
  while (file.read(reinterpret_cast<char*>(frame), sizeof(frame))) left.push_back(frame[0]);
  return left;
}

std::string ProgramSoundFont() {
  const char small[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  return fs::exists(small) ? small : "/usr/share/sounds/sf2/default-GM.sf2";
}
