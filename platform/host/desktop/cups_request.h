// Requests to the print server, each on a thread of its own over a connection of its own and
// within a time limit, so that a server that does not answer holds nothing but the request.
#pragma once

#include <cups/cups.h>

#include <functional>

#include "platform/host/printers.h"

namespace host {

// The time limits of the requests, from the start of the request to its answer.
constexpr int kListingLimitMs = 5000;   // the destinations
constexpr int kOpeningLimitMs = 5000;   // one destination and its media
constexpr int kSendingLimitMs = 60000;  // a job and its page

// Runs `request` on a thread of its own, with a connection to the print server (null when none
// could be made), and calls `waiting` on this thread about every 15 ms until it ends. The
// connection's waits fail once the limit has passed (httpError ETIMEDOUT), so the request ends
// then; should it still not have ended a second later, it is left behind and false returned: its
// connection fails at its next wait, so it sends nothing more.
bool RunCupsRequest(int limitMs, const WhileWaiting& waiting,
                    std::function<void(http_t* http)> request);

// The problem of a request on the connection that failed.
PrintProblem ProblemOf(http_t* http);

}  // namespace host
