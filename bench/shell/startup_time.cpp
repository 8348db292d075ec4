// From exec to the first intro frame on the screen: the program against a minimal SDL program
// that opens a window and presents one frame, both started on an X server of their own and
// watched the same way (the screen's top-left pixel turning the intro's background colour).
//   startup_time PROGRAM REFERENCE DATA_DIRECTORY [RUNS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "tests/support/fresh_data.h"
#include "tests/support/x_display.h"

namespace {

const unsigned long kIntroBackground = 150u << 16 | 199u << 8 | 214u;

bool ShowsIntroColour(Display* display) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool shown = (XGetPixel(image, 0, 0) & 0xFFFFFF) == kIntroBackground;
  XDestroyImage(image);
  return shown;
}

// Milliseconds from exec until the colour shows, or a negative value on failure.
double TimeToFirstFrame(const XDisplay& server, const char* program, const char* directory) {
  Display* display = XOpenDisplay(server.Name().c_str());
  if (display == nullptr) return -1;
  const std::string runtime = RuntimeFolderBeside(directory).string();
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    if (chdir(directory) != 0) _exit(126);
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  double elapsed = -1;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    if (ShowsIntroColour(display)) {
      elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Back to black before the next run.
  XSetForeground(display, DefaultGC(display, 0), 0);
  XFillRectangle(display, DefaultRootWindow(display), DefaultGC(display, 0), 0, 0, 1024, 768);
  XSync(display, False);
  XCloseDisplay(display);
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: %s PROGRAM REFERENCE DATA_DIRECTORY [RUNS]\n", argv[0]);
    return 2;
  }
  int runs = argc > 4 ? atoi(argv[4]) : 9;
  // The programs start in the data directory, so their paths must not be relative.
  char program[PATH_MAX], reference[PATH_MAX];
  if (realpath(argv[1], program) == nullptr || realpath(argv[2], reference) == nullptr) {
    fprintf(stderr, "no such program\n");
    return 2;
  }
  XDisplay server;
  if (!server.Ready()) return 1;
  std::vector<double> programTimes, referenceTimes;
  for (int run = 0; run < runs; ++run) {
    referenceTimes.push_back(TimeToFirstFrame(server, reference, argv[3]));
    programTimes.push_back(TimeToFirstFrame(server, program, argv[3]));
  }
  if (*std::min_element(programTimes.begin(), programTimes.end()) < 0 ||
      *std::min_element(referenceTimes.begin(), referenceTimes.end()) < 0) {
    fprintf(stderr, "a run did not show its first frame\n");
    return 1;
  }
  double ratio = Median(programTimes) / Median(referenceTimes);
  printf("first intro frame: %.1f ms, minimal SDL window: %.1f ms, ratio %.2f (target <= 2)\n",
         Median(programTimes), Median(referenceTimes), ratio);
  return 0;
}
