// The time limit of a request to the print server: against a server that takes the connection
// and never answers, the request fails within a second after its limit, the waiting thread having
// been called all along; without a server, it ends at once as unreachable.
#include "platform/host/desktop/cups_request.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/platform/kernel/scratch_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// A socket that takes connections into its backlog and never reads them.
class SilentServer {
 public:
  explicit SilentServer(const std::string& path) {
    fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    listening_ = fd_ >= 0 &&
                 bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 listen(fd_, 8) == 0;
  }
  ~SilentServer() {
    if (fd_ >= 0) close(fd_);
  }
  bool Listening() const { return listening_; }

 private:
  int fd_ = -1;
  bool listening_ = false;
};

struct Outcome {
  host::PrintProblem problem = host::PrintProblem::None;
  double seconds = 0;
  int waits = 0;
  bool ended = false;
};

// Lists the destinations within the limit.
Outcome ListWithin(const std::string& server, int limitMs) {
  setenv("CUPS_SERVER", server.c_str(), 1);
  cupsSetServer(server.c_str());
  Outcome outcome;
  auto problem = std::make_shared<host::PrintProblem>(host::PrintProblem::None);
  const Clock::time_point start = Clock::now();
  outcome.ended = host::RunCupsRequest(
      limitMs, [&] { ++outcome.waits; },
      [problem](http_t* http, const host::Abandoned& abandoned) {
        cups_dest_t* dests = nullptr;
        const int count = http != nullptr ? cupsGetDests2(http, &dests) : 0;
        if (!abandoned()) *problem = host::ProblemOf(http);
        cupsFreeDests(count, dests);
      });
  outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // A request left behind did not answer; its answer is not read.
  outcome.problem = outcome.ended ? *problem : host::PrintProblem::NoAnswer;
  return outcome;
}

TEST(CupsRequest, SilentServerFailsTheRequestAtItsLimitWhileTheCallerIsCalled) {
  ScratchFolder folder;
  const std::string path = folder.path() + "/cups.sock";
  SilentServer server(path);
  ASSERT_TRUE(server.Listening());
  const Outcome outcome = ListWithin(path, 600);
  if (outcome.ended) EXPECT_EQ(outcome.problem, host::PrintProblem::NoAnswer);
  EXPECT_GE(outcome.seconds, 0.55);
  EXPECT_LT(outcome.seconds, 1.8);
  EXPECT_GT(outcome.waits, 10);  // every 15 ms or so
}

TEST(CupsRequest, MissingServerIsUnreachableAtOnce) {
  ScratchFolder folder;
  const Outcome outcome = ListWithin(folder.path() + "/none.sock", 5000);
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.problem, host::PrintProblem::Unreachable);
  EXPECT_LT(outcome.seconds, 1.0);
}

}  // namespace
