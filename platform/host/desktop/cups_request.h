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

// Whether the request was left behind: the caller had its answer (a failure) already.
using Abandoned = std::function<bool()>;

// Runs `request` on a thread of its own, with a connection to the print server (null when none
// could be made), and calls `waiting` on this thread about every 15 ms until it ends. Once the
// limit has passed the connection's waits fail (httpError ETIMEDOUT) wherever CUPS asks its
// timeout callback; where it does not (cupsGetNamedDest on a server that holds the connection
// open), the request is left behind a second after the limit and false returned. A request left
// behind may go on when the server answers again: it must make nothing more then (`abandoned`).
bool RunCupsRequest(int limitMs, const WhileWaiting& waiting,
                    std::function<void(http_t* http, const Abandoned& abandoned)> request);

// The problem of a request on the connection that failed.
PrintProblem ProblemOf(http_t* http);

}  // namespace host
