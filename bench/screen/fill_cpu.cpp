// The processor time a whole fill of a blank page costs, program and X server together, against
// Tux Paint's fill of its blank canvas: both full screen under openbox on an Xvfb of the
// benchmark's own, at 1024 x 768, 1920 x 1080 and 3840 x 2160, their sound through SDL's disk
// audio driver (the program without its tune, which Tux Paint has not). For the program, a click
// at the page's centre starts the fill and the shown cursor (XFixes) tells when it ends: the edit
// cursor again. For Tux Paint, once it is idle with its fill tool chosen, a click on the canvas
// fills it at once; its time is taken over the same wall time as the program's fill of that run,
// from the click. The processor time is each process's CPU clock (every thread) plus the X
// server's. Runs go round the sizes in turn, each with a server, a window manager and a program
// of its own. Target: at most Tux Paint's.
//   screen_fill_cpu PROGRAM PRISTINE_DATA_DIRECTORY [RUNS [WIDTHxHEIGHT...]]
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/process_time.h"
#include "page/palette_colours.h"
#include "tests/desktops/child_process.h"
#include "tests/desktops/desktop.h"
#include "tests/e2e/disk_audio.h"
#include "tests/e2e/expected_screens.h"
#include "tests/e2e/paper_regions.h"
#include "tests/e2e/program_run.h"
#include "tests/support/fresh_data.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const int kTolerance = 8;    // per channel, as the desktop tests allow
const int kFillColour = 29;  // the current colour before any palette click
const ScreenRect kPage = {paper::kPageLeft, paper::kPageTop, paper::kPageWidth, paper::kPageHeight};

// Makes page 1 of the data directory blank: its 1-bit line art all paper, one region of the
// whole page.
bool MakeFirstPageBlank(const fs::path& data) {
  const fs::path page = data / "SaveQL02" / "p0001.QL2";
  std::ifstream in(page, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  if (bytes.size() < 62 || bytes[28] != 1) return false;  // biBitCount at 28
  const uint32_t offset = static_cast<uint8_t>(bytes[10]) | static_cast<uint8_t>(bytes[11]) << 8 |
                          static_cast<uint8_t>(bytes[12]) << 16 |
                          static_cast<uint32_t>(static_cast<uint8_t>(bytes[13])) << 24;
  if (offset >= bytes.size()) return false;
  std::fill(bytes.begin() + offset, bytes.end(), static_cast<char>(0xFF));
  std::ofstream out(page, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The shown cursor of an X display, and its changes (XFixes).
class CursorWatch {
 public:
  explicit CursorWatch(const std::string& display) : connection_(XOpenDisplay(display.c_str())) {
    int error = 0;
    if (connection_ == nullptr || !XFixesQueryExtension(connection_, &eventBase_, &error)) return;
    XFixesSelectCursorInput(connection_, DefaultRootWindow(connection_),
                            XFixesDisplayCursorNotifyMask);
    XSync(connection_, False);
    ready_ = true;
  }
  ~CursorWatch() {
    if (connection_ != nullptr) XCloseDisplay(connection_);
  }
  CursorWatch(const CursorWatch&) = delete;
  CursorWatch& operator=(const CursorWatch&) = delete;

  bool Ready() const { return ready_; }

  // The serial of the cursor shown now; the changes seen so far are passed over.
  unsigned long Shown() {
    while (XPending(connection_) > 0) {
      XEvent event;
      XNextEvent(connection_, &event);
    }
    XFixesCursorImage* image = XFixesGetCursorImage(connection_);
    if (image == nullptr) return 0;
    const unsigned long serial = image->cursor_serial;
    XFree(image);
    return serial;
  }

  // The serial of the next cursor shown (a wait cursor that is animated changes at each of its
  // frames), or 0 if none came within `seconds`.
  unsigned long NextChange(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      while (XPending(connection_) > 0) {
        XEvent event;
        XNextEvent(connection_, &event);
        if (event.type == eventBase_ + XFixesCursorNotify)
          return reinterpret_cast<XFixesCursorNotifyEvent&>(event).cursor_serial;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd wait = {ConnectionNumber(connection_), POLLIN, 0};
      if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) != 1) return 0;
    }
  }

 private:
  Display* connection_;
  int eventBase_ = 0;
  bool ready_ = false;
};

// The standard error of the processes started while it lives goes to a file.
class StandardErrorTo {
 public:
  explicit StandardErrorTo(const fs::path& file) : saved_(dup(2)) {
    const int to = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (to >= 0) {
      dup2(to, 2);
      close(to);
    }
  }
  ~StandardErrorTo() {
    dup2(saved_, 2);
    close(saved_);
  }
  StandardErrorTo(const StandardErrorTo&) = delete;
  StandardErrorTo& operator=(const StandardErrorTo&) = delete;

 private:
  int saved_;
};

// The line of a file that begins with `start`, or "".
std::string LineStarting(const fs::path& file, const std::string& start) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return "";
}

struct Fill {
  double wallMs = 0, cpuMs = 0, serverMs = 0, mainMs = 0, audioMs = 0, timerMs = 0;
  std::string presenting;  // the program's line saying how it presents
  std::string failure;     // why there is no figure, or ""
};

Fill Measure(const OutputSize& size, const fs::path& pristine, const fs::path& work) {
  Fill fill;
  std::unique_ptr<Desktop> desktop = MakeDesktop(DesktopKind::Openbox);
  fill.failure = desktop->Start(size);
  if (!fill.failure.empty()) return fill;
  const ScreenPlacement placement = PlaceScreen(size.width, size.height);

  const fs::path data = work / (std::to_string(size.width) + "x" + std::to_string(size.height));
  MakeFreshDataDirectory(data, pristine);
  if (!MakeFirstPageBlank(data)) {
    fill.failure = "the first page is not 1-bit line art";
    return fill;
  }
  const std::string blankPage = (data / "SaveQL02" / "p0001.QL2").string();
  const DiskAudio audio((work / "audio.raw").string());
  std::vector<std::string> environment = desktop->ProgramEnvironment();
  for (const std::string& entry : audio.Environment()) environment.push_back(entry);
  environment.push_back("OMP_NUM_THREADS=1");  // as the launcher starts the program
  const pid_t server = ChildXServerPid();
  if (server < 0) {
    fill.failure = "no X server process of the benchmark's own";
    return fill;
  }
  const fs::path errors = work / "stderr.txt";
  std::unique_ptr<ProgramRun> program;
  {
    const StandardErrorTo redirect(errors);
    program = std::make_unique<ProgramRun>(desktop->XDisplayName(), data.string(), environment);
  }

  Image last;
  std::string where = "no screenshot";
  if (WaitForScaledScreen(*desktop, ExpectedIntro(), placement, kTolerance, 30, &last, &where) !=
      0) {
    fill.failure = "the intro did not show: " + where;
    return fill;
  }
  fill.presenting = LineStarting(errors, "Quillo 2 presents");
  desktop->Key("Return");
  const Image colouring = ExpectedColouringScreen(blankPage, 1);
  if (WaitForScaledScreen(*desktop, colouring, placement, kTolerance, 30, &last, &where) != 0) {
    fill.failure = "the blank page did not show: " + where;
    return fill;
  }

  CursorWatch cursor(desktop->XDisplayName());
  if (!cursor.Ready()) {
    fill.failure = "no XFixes on the X server";
    return fill;
  }
  const OutputPoint centre = ToOutput(placement, paper::kPageLeft + paper::kPageWidth / 2,
                                      paper::kPageTop + paper::kPageHeight / 2);
  desktop->MoveMouse(centre.x, centre.y);
  // Past the picture's re-sends (sdl_picture.h) and the music's start.
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  const unsigned long editCursor = cursor.Shown();

  // From the click to the edit cursor again, which the program shows once the fill has ended;
  // the wait cursor, which it shows once it has the click, tells that a fill began.
  const pid_t pid = program->Pid();
  const auto start = Clock::now();
  const double cpu = ProcessClockSeconds(pid), serverCpu = ProcessClockSeconds(server),
               main = TaskSeconds(pid, pid), audioThread = ThreadSeconds(pid, "SDLAudio"),
               timer = ThreadSeconds(pid, "mmtimer");
  desktop->Click(centre.x, centre.y);
  unsigned long shown = cursor.NextChange(5);
  if (shown == 0 || shown == editCursor) {
    fill.failure = "the click did not start a fill (no wait cursor)";
    return fill;
  }
  while (shown != editCursor && shown != 0) shown = cursor.NextChange(20);
  const auto end = Clock::now();
  fill.cpuMs = 1000 * (ProcessClockSeconds(pid) - cpu);
  fill.serverMs = 1000 * (ProcessClockSeconds(server) - serverCpu);
  fill.mainMs = 1000 * (TaskSeconds(pid, pid) - main);
  fill.audioMs = 1000 * (ThreadSeconds(pid, "SDLAudio") - audioThread);
  fill.timerMs = 1000 * (ThreadSeconds(pid, "mmtimer") - timer);
  fill.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
  if (shown == 0) {
    fill.failure = "the fill did not end within 20 s of a cursor change";
    return fill;
  }

  // The whole page shows the colour.
  paper::Region whole;
  for (int pixel = 0; pixel < paper::kPageWidth * paper::kPageHeight; ++pixel)
    whole.pixels.push_back(pixel);
  const unsigned char* rgb = builtInColours[kFillColour];
  const Image filled = paper::WithRegionIn(colouring, paper::kPageLeft, paper::kPageTop, whole,
                                           rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
  if (WaitForScaledScreen(*desktop, filled, placement, kTolerance, 5, &last, &where, &kPage) != 0)
    fill.failure = "the page did not show filled: " + where;
  return fill;
}

// Tux Paint's fill of its blank canvas over `wallMs` from the click: its CPU and the server's.
struct Reference {
  double cpuMs = 0, serverMs = 0;
  std::string failure;
};

// Waits until the process has spent under 5 ms of processor time in half a second.
bool WaitUntilIdle(pid_t pid, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  double before = ProcessClockSeconds(pid);
  while (Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double now = ProcessClockSeconds(pid);
    if (now < 0) return false;
    if (now - before < 0.005) return true;
    before = now;
  }
  return false;
}

Reference MeasureTuxPaint(const OutputSize& size, double wallMs, const fs::path& work) {
  Reference reference;
  std::unique_ptr<Desktop> desktop = MakeDesktop(DesktopKind::Openbox);
  reference.failure = desktop->Start(size);
  if (!reference.failure.empty()) return reference;
  const pid_t server = ChildXServerPid();
  const fs::path home = work / "tuxpaint-home";
  fs::remove_all(home);
  fs::create_directories(home);
  const DiskAudio audio((work / "tuxpaint-audio.raw").string());
  std::vector<std::string> environment = {"DISPLAY=" + desktop->XDisplayName(),
                                          "HOME=" + home.string()};
  for (const std::string& entry : audio.Environment()) environment.push_back(entry);
  ChildProcess tuxPaint({"tuxpaint", "--nosysconfig", "--fullscreen=native", "--nostamps",
                         "--noprint", "--nolockfile", "--nosave", "--startblank"},
                        environment);
  if (server < 0 || !WaitUntilIdle(tuxPaint.Pid(), 30)) {
    reference.failure = "Tux Paint did not start and settle";
    return reference;
  }
  // The fill tool: its button is the seventh of the two columns of 48-pixel buttons below the
  // 40-pixel "Tools" title.
  desktop->Click(24, 40 + 3 * 48 + 24);
  const OutputPoint canvas = {size.width / 2, (size.height - 104) / 2};
  desktop->MoveMouse(canvas.x, canvas.y);
  if (!WaitUntilIdle(tuxPaint.Pid(), 10)) {
    reference.failure = "Tux Paint did not settle with its fill tool";
    return reference;
  }
  const double cpu = ProcessClockSeconds(tuxPaint.Pid()), serverCpu = ProcessClockSeconds(server);
  const auto start = Clock::now();
  desktop->Click(canvas.x, canvas.y);
  std::this_thread::sleep_until(start + std::chrono::duration<double, std::milli>(wallMs));
  reference.cpuMs = 1000 * (ProcessClockSeconds(tuxPaint.Pid()) - cpu);
  reference.serverMs = 1000 * (ProcessClockSeconds(server) - serverCpu);
  const Image shown = desktop->Screenshot();
  if (shown.width != size.width || shown.At(canvas.x + 20, canvas.y + 20) != 0)
    reference.failure = "Tux Paint's canvas did not turn black (its fill tool not where expected)";
  return reference;
}

struct Spread {
  double least, median, most;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values.front(), values[values.size() / 2], values.back()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM PRISTINE_DATA_DIRECTORY [RUNS [WIDTHxHEIGHT...]]\n",
                 argv[0]);
    return 2;
  }
  SetProgramCommand({fs::absolute(argv[1]).string(), "--no-music"});
  const fs::path pristine = fs::absolute(argv[2]);
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  std::vector<OutputSize> sizes;
  for (int at = 4; at < argc; ++at) {
    OutputSize size = {0, 0, 1};
    if (std::sscanf(argv[at], "%dx%d", &size.width, &size.height) != 2) return 2;
    sizes.push_back(size);
  }
  if (sizes.empty()) sizes = {{1024, 768, 1}, {1920, 1080, 1}, {3840, 2160, 1}};
  const fs::path work = fs::temp_directory_path() / ("screen_fill_cpu_" + std::to_string(getpid()));
  fs::create_directories(work);

  std::vector<std::vector<Fill>> fills(sizes.size());
  std::vector<std::vector<Reference>> references(sizes.size());
  for (int run = 0; run < runs; ++run) {
    for (size_t at = 0; at < sizes.size(); ++at) {
      const OutputSize& size = sizes[at];
      const Fill fill = Measure(size, pristine, work);
      const Reference reference =
          fill.failure.empty() ? MeasureTuxPaint(size, fill.wallMs, work) : Reference();
      const std::string& failure = !fill.failure.empty() ? fill.failure : reference.failure;
      if (!failure.empty()) {
        std::fprintf(stderr, "%d x %d: %s\n", size.width, size.height, failure.c_str());
        fs::remove_all(work);
        return 1;
      }
      fills[at].push_back(fill);
      references[at].push_back(reference);
      std::printf(
          "%d x %d, run %d: wall %.0f ms, CPU %.1f ms + X server %.1f ms (main thread %.0f ms, "
          "audio thread %.0f ms, timer thread %.0f ms); Tux Paint %.1f ms + X server %.1f ms: "
          "ratio %.2f\n",
          size.width, size.height, run + 1, fill.wallMs, fill.cpuMs, fill.serverMs, fill.mainMs,
          fill.audioMs, fill.timerMs, reference.cpuMs, reference.serverMs,
          (fill.cpuMs + fill.serverMs) / (reference.cpuMs + reference.serverMs));
      std::fflush(stdout);
    }
  }
  fs::remove_all(work);

  bool met = true;
  for (size_t at = 0; at < sizes.size(); ++at) {
    std::vector<double> wall, ours, theirs, ratio;
    for (size_t run = 0; run < fills[at].size(); ++run) {
      const Fill& fill = fills[at][run];
      const Reference& reference = references[at][run];
      wall.push_back(fill.wallMs);
      ours.push_back(fill.cpuMs + fill.serverMs);
      theirs.push_back(reference.cpuMs + reference.serverMs);
      ratio.push_back(ours.back() / theirs.back());
    }
    const Spread w = SpreadOf(wall), o = SpreadOf(ours), t = SpreadOf(theirs), r = SpreadOf(ratio);
    met = met && r.median <= 1;
    std::printf(
        "%d x %d under openbox, %s:\n  wall %.0f / %.0f / %.0f ms; program + X server %.0f / %.0f "
        "/ "
        "%.0f ms; Tux Paint + X server %.0f / %.0f / %.0f ms; ratio %.2f / %.2f / %.2f (minimum / "
        "median / maximum of %d); target: at most 1\n",
        sizes[at].width, sizes[at].height, fills[at].front().presenting.c_str(), w.least, w.median,
        w.most, o.least, o.median, o.most, t.least, t.median, t.most, r.least, r.median, r.most,
        runs);
  }
  std::printf("target %s\n", met ? "met" : "not met");
  return 0;
}
