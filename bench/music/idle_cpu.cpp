// The whole program idling on its intro screen with the music playing, synthesis included (SDL's
// disk audio driver renders the output to a file in real time), against the same program idling
// without its song, both on an X server of their own: the processor time each takes over 10 s,
// as a share of one core, with the shares of the multimedia timer's thread and the audio thread.
// A second reference is a bare thread woken every millisecond, the floor of a 1 ms timer on this
// machine. Target: at most 3 % with the music.
//   music_idle_cpu PROGRAM PRISTINE_DATA_DIRECTORY [SECONDS]
#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/fresh_data.h"
#include "tests/support/x_display.h"

namespace fs = std::filesystem;

namespace {

// User and system time of a process or thread (its /proc folder), in seconds.
double ProcessorSeconds(const fs::path& folder) {
  std::ifstream stat(folder / "stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  if (text.empty()) return 0;
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int index = 3; index < 14; ++index) fields >> field;  // state .. cmajflt
  long user = 0, system = 0;
  fields >> user >> system;
  return static_cast<double>(user + system) / sysconf(_SC_CLK_TCK);
}

// Gives the input focus to the program's top-level window, which activates the program.
void FocusProgram(Display* display) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable && attributes.width >= 640) {
      XSetInputFocus(display, children[i], RevertToParent, CurrentTime);
    }
  }
  XFree(children);
  XSync(display, False);
}

double ProcessorSeconds(pid_t pid) { return ProcessorSeconds("/proc/" + std::to_string(pid)); }

// The time of the process's threads that have `name`.
double ThreadSeconds(pid_t pid, const std::string& name) {
  double seconds = 0;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string threadName;
    std::getline(comm, threadName);
    if (threadName.rfind(name, 0) == 0) seconds += ProcessorSeconds(task.path());
  }
  return seconds;
}

struct Run {
  double cpuPercent = -1;
  double timerPercent = 0;
  double audioPercent = 0;
  bool audible = false;
};

// Runs the program in `data` for `seconds` after a settling time; the share of one core it used.
Run Measure(const XDisplay& server, const char* program, const fs::path& data, int seconds) {
  const fs::path audio = data / "audio.raw";
  const std::string runtime = RuntimeFolderBeside(data).string();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(data.c_str()) != 0) _exit(126);
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audio.c_str(), 1);
    setenv("OMP_NUM_THREADS", "1", 0);  // as the launcher starts it
    unsetenv("QUILLO_HOST");
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  Display* display = XOpenDisplay(server.Name().c_str());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  if (display != nullptr) FocusProgram(display);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double before = ProcessorSeconds(child);
  const double timerBefore = ThreadSeconds(child, "mmtimer");
  const double audioBefore = ThreadSeconds(child, "SDLAudio");
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double used = ProcessorSeconds(child) - before;
  const double timer = ThreadSeconds(child, "mmtimer") - timerBefore;
  const double audioThread = ThreadSeconds(child, "SDLAudio") - audioBefore;
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (display != nullptr) XCloseDisplay(display);
  Run run;
  run.cpuPercent = 100 * used / elapsed;
  run.timerPercent = 100 * timer / elapsed;
  run.audioPercent = 100 * audioThread / elapsed;
  std::ifstream file(audio, std::ios::binary);
  float sample = 0;
  while (!run.audible && file.read(reinterpret_cast<char*>(&sample), sizeof(sample))) {
    run.audible = sample != 0;
  }
  return run;
}

// A thread of this process that sleeps to every millisecond for `seconds`: its share of a core.
double BareWakeupPercent(int seconds) {
  double percent = 0;
  std::thread thread([&] {
    timespec due;
    clock_gettime(CLOCK_MONOTONIC, &due);
    timespec startCpu;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &startCpu);
    for (int wakeup = 0; wakeup < seconds * 1000; ++wakeup) {
      due.tv_nsec += 1000000;
      if (due.tv_nsec >= 1000000000) {
        due.tv_nsec -= 1000000000;
        ++due.tv_sec;
      }
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
    }
    timespec endCpu;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &endCpu);
    percent = 100 *
              ((endCpu.tv_sec - startCpu.tv_sec) + (endCpu.tv_nsec - startCpu.tv_nsec) / 1e9) /
              seconds;
  });
  thread.join();
  return percent;
}

fs::path CopyData(const char* pristine, const std::string& name, bool withSong) {
  const fs::path data = fs::temp_directory_path() / ("music_idle_cpu_" + name);
  MakeFreshDataDirectory(data, pristine);
  if (!withSong) fs::remove(data / "quill2.mid");
  return data;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM PRISTINE_DATA_DIRECTORY [SECONDS]\n", argv[0]);
    return 2;
  }
  const int seconds = argc > 3 ? std::atoi(argv[3]) : 10;
  XDisplay server;
  if (!server.Ready()) return 1;
  const std::string program = fs::absolute(argv[1]).string();
  const fs::path silentData = CopyData(argv[2], "silent", false);
  const fs::path musicData = CopyData(argv[2], "music", true);
  const Run silent = Measure(server, program.c_str(), silentData, seconds);
  const Run music = Measure(server, program.c_str(), musicData, seconds);
  fs::remove_all(silentData);
  fs::remove_all(musicData);
  if (!music.audible) {
    std::fprintf(stderr, "the music was not heard in the audio output\n");
    return 1;
  }
  const double floor = BareWakeupPercent(seconds);
  std::printf(
      "idle with music: %.2f %% of one core (timer thread %.2f %%, audio thread %.2f %%); without "
      "the song: %.2f %%; a bare 1 ms wakeup: %.2f %% (target with music <= 3 %%)\n",
      music.cpuPercent, music.timerPercent, music.audioPercent, silent.cpuPercent, floor);
  return 0;
}
