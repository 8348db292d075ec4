// From exec to the first intro frame on the screen: the program against a minimal SDL program
// that opens a full-screen window and presents one frame, at 1024 x 768 and 1920 x 1080, on a
// bare X server and under openbox, each desktop started anew for each size. Both are watched the
// same way: the output pixel near the picture's top-left corner turning the intro's background
// colour. Runs alternate between the two. Target: at most 1.5 times the reference.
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
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktops/desktop.h"
#include "tests/support/fresh_data.h"

namespace {

const int kIntroBackground[3] = {150, 199, 214};
const int kTolerance = 8;  // per channel, as the desktop tests allow
const double kTarget = 1.5;

bool ShowsIntroColour(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  const int channels[3] = {static_cast<int>(pixel >> 16 & 0xFF),
                           static_cast<int>(pixel >> 8 & 0xFF), static_cast<int>(pixel & 0xFF)};
  for (int at = 0; at < 3; ++at) {
    if (std::abs(channels[at] - kIntroBackground[at]) > kTolerance) return false;
  }
  return true;
}

// Milliseconds from exec until the colour shows at (x, y), or a negative value on failure.
double TimeToFirstFrame(const Desktop& desktop, const char* program, const char* directory, int x,
                        int y) {
  Display* display = XOpenDisplay(desktop.XDisplayName().c_str());
  if (display == nullptr) return -1;
  const std::string runtime = RuntimeFolderBeside(directory).string();
  const std::vector<std::string> environment = desktop.ProgramEnvironment();
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    if (chdir(directory) != 0) _exit(126);
    setenv("DISPLAY", desktop.XDisplayName().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  double elapsed = -1;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    if (ShowsIntroColour(display, x, y)) {
      elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Back to black before the next run, once the window has gone.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const Screen* screen = DefaultScreenOfDisplay(display);
  XSetForeground(display, DefaultGC(display, 0), 0);
  XFillRectangle(display, DefaultRootWindow(display), DefaultGC(display, 0), 0, 0,
                 WidthOfScreen(screen), HeightOfScreen(screen));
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
  const OutputSize sizes[] = {{1024, 768, 1}, {1920, 1080, 1}};
  bool met = true;
  for (DesktopKind kind : {DesktopKind::BareX, DesktopKind::Openbox}) {
    for (const OutputSize& size : sizes) {
      std::unique_ptr<Desktop> desktop = MakeDesktop(kind);
      const std::string failure = desktop->Start(size);
      if (!failure.empty()) {
        fprintf(stderr, "%s: %s\n", DesktopName(kind).c_str(), failure.c_str());
        return 1;
      }
      const ScreenPlacement placement = PlaceScreen(size.width, size.height);
      const OutputPoint corner = ToOutput(placement, 2, 2);
      std::vector<double> programTimes, referenceTimes;
      for (int run = 0; run < runs; ++run) {
        referenceTimes.push_back(
            TimeToFirstFrame(*desktop, reference, argv[3], corner.x, corner.y));
        programTimes.push_back(TimeToFirstFrame(*desktop, program, argv[3], corner.x, corner.y));
      }
      if (*std::min_element(programTimes.begin(), programTimes.end()) < 0 ||
          *std::min_element(referenceTimes.begin(), referenceTimes.end()) < 0) {
        fprintf(stderr, "%s at %d x %d: a run did not show its first frame\n",
                DesktopName(kind).c_str(), size.width, size.height);
        return 1;
      }
      const double ratio = Median(programTimes) / Median(referenceTimes);
      met = met && ratio <= kTarget;
      printf(
          "%s, %d x %d: first intro frame %.1f ms, minimal SDL full-screen window %.1f ms "
          "(medians of %d), ratio %.2f (target <= %.1f)\n",
          DesktopName(kind).c_str(), size.width, size.height, Median(programTimes),
          Median(referenceTimes), runs, ratio, kTarget);
      fflush(stdout);
    }
  }
  printf("target %s\n", met ? "met" : "not met");
  return 0;
}
