#include "platform/host/desktop/cups_request.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kWaitSeconds = 0.2;  // how often a waiting connection asks whether to go on
constexpr auto kPaintInterval = std::chrono::milliseconds(15);
constexpr auto kGrace = std::chrono::seconds(1);

struct RequestState {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  bool abandoned = false;
  Clock::time_point deadline;
};

// CUPS asks this whenever the connection has waited kWaitSeconds: 0 fails the wait.
int GoOn(http_t*, void* data) {
  auto* state = static_cast<RequestState*>(data);
  std::lock_guard<std::mutex> lock(state->mutex);
  return !state->abandoned && Clock::now() < state->deadline ? 1 : 0;
}

}  // namespace

bool RunCupsRequest(int limitMs, const WhileWaiting& waiting,
                    std::function<void(http_t* http, const Abandoned& abandoned)> request) {
  auto state = std::make_shared<RequestState>();
  state->deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  std::thread([state, limitMs, request = std::move(request)] {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                limitMs, nullptr);
    if (http != nullptr) httpSetTimeout(http, kWaitSeconds, GoOn, state.get());
    request(http, [&state] {
      std::lock_guard<std::mutex> lock(state->mutex);
      return state->abandoned;
    });
    if (http != nullptr) httpClose(http);
    std::lock_guard<std::mutex> lock(state->mutex);
    state->done = true;
    state->ended.notify_all();
  }).detach();

  std::unique_lock<std::mutex> lock(state->mutex);
  while (!state->done) {
    if (Clock::now() >= state->deadline + kGrace) {
      state->abandoned = true;
      return false;
    }
    if (state->ended.wait_for(lock, kPaintInterval, [&] { return state->done; })) break;
    if (waiting) {
      lock.unlock();
      waiting();
      lock.lock();
    }
  }
  return true;
}

PrintProblem ProblemOf(http_t* http) {
  if (http == nullptr) return PrintProblem::Unreachable;
  if (httpError(http) == ETIMEDOUT) return PrintProblem::NoAnswer;
  switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return PrintProblem::Refused;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return PrintProblem::Unreachable;
    case IPP_STATUS_ERROR_NOT_FOUND:
      return PrintProblem::Unknown;
    default:
      return PrintProblem::Failed;
  }
}

}  // namespace host
