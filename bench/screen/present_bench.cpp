// Presenting one frame of the 1024 x 768 screen full screen on larger outputs (Xvfb, no window
// manager), against a plain SDL program in the same run that streams one 1024 x 768 texture and
// has SDL's default renderer scale it to the same 4:3 place. Every frame differs from the one
// before in every row, so nothing is saved by scaling only the rows that changed. Runs alternate
// between the two, each in a process of its own; the figure is the median over the pairs.
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/desktop/screen_scaling.h"
#include "platform/host/factories.h"
#include "tests/support/x_display.h"

namespace {

constexpr int kFrames = 60;
constexpr int kPairs = 5;

struct Cost {
  double wallMs = 0;  // per frame
  double cpuMs = 0;   // per frame, every thread of the process
};

double CpuSeconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Two frames with black outlines on coloured ground, differing in every row.
std::vector<uint32_t> Frame(int which) {
  std::vector<uint32_t> frame(1024 * 768);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const bool line = (x + which * 3) % 40 < 4 || (y + which * 3) % 40 < 4;
      frame[y * 1024 + x] =
          line ? 0 : static_cast<uint32_t>((x * 7 + y * 3 + which * 50) & 0xFF) << 8 | 0xC00000;
    }
  }
  return frame;
}

template <typename PresentOne>
Cost Measure(PresentOne present) {
  const std::vector<uint32_t> frames[2] = {Frame(0), Frame(1)};
  for (int warm = 0; warm < 5; ++warm) present(frames[warm % 2].data());
  const double cpuStart = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kFrames; ++frame) present(frames[frame % 2].data());
  Cost cost;
  cost.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
      kFrames;
  cost.cpuMs = (CpuSeconds() - cpuStart) * 1000 / kFrames;
  return cost;
}

Cost MeasureProgram() {
  std::unique_ptr<host::Display> display = host::CreateSdlDisplay();
  if (display == nullptr) std::exit(2);
  display->EnterFullScreen(1024, 768);
  display->SetVisible(true);
  host::InputEvent event;
  for (int round = 0; round < 20; ++round) {
    while (display->PollEvent(event)) {
    }
    SDL_Delay(10);
  }
  return Measure([&display](const uint32_t* pixels) {
    display->Present(pixels, {{0, 0, host::kDisplayWidth - 1, host::kDisplayHeight - 1}});
  });
}

Cost MeasureReference() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) std::exit(2);
  SDL_Rect bounds;
  SDL_GetDisplayBounds(0, &bounds);
  SDL_Window* window =
      SDL_CreateWindow("reference", bounds.x, bounds.y, bounds.w, bounds.h, SDL_WINDOW_BORDERLESS);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) std::exit(2);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 1024, 768);
  const host::ScreenPlacement place = host::ScreenPlacement::For(bounds.w, bounds.h);
  const SDL_Rect target = {place.x, place.y, place.width, place.height};
  for (int round = 0; round < 20; ++round) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_Delay(10);
  }
  return Measure([&](const uint32_t* pixels) {
    SDL_UpdateTexture(texture, nullptr, pixels, 1024 * 4);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
  });
}

// Runs one measurement in a child process on `display`.
Cost InChild(const std::string& display, bool program) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::exit(2);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    setenv("DISPLAY", display.c_str(), 1);
    const Cost cost = program ? MeasureProgram() : MeasureReference();
    if (write(pipeEnds[1], &cost, sizeof cost) != sizeof cost) _exit(3);
    _exit(0);
  }
  close(pipeEnds[1]);
  Cost cost;
  const bool got = read(pipeEnds[0], &cost, sizeof cost) == sizeof cost;
  close(pipeEnds[0]);
  waitpid(child, nullptr, 0);
  if (!got) {
    std::fprintf(stderr, "a measurement on %s failed\n", display.c_str());
    std::exit(2);
  }
  return cost;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool met = true;
  for (auto [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    XDisplay server(width, height);
    if (!server.Ready()) {
      std::fprintf(stderr, "Xvfb did not start\n");
      return 2;
    }
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
    for (int pair = 0; pair < kPairs; ++pair) {
      for (int program = 0; program < 2; ++program) {
        const Cost cost = InChild(server.Name(), program == 1);
        wall[program].push_back(cost.wallMs);
        cpu[program].push_back(cost.cpuMs);
      }
    }
    const double ratio = Median(wall[1]) / Median(wall[0]);
    std::printf(
        "%dx%d: one frame %.2f ms (CPU %.2f ms), reference %.2f ms (CPU %.2f ms): %.2fx "
        "(target: at most 1.5x)\n",
        width, height, Median(wall[1]), Median(cpu[1]), Median(wall[0]), Median(cpu[0]), ratio);
    std::fflush(stdout);  // before the next children are forked
    met = met && ratio <= 1.5;
  }
  return met ? 0 : 1;
}
