// For the platform's own code: the local socket of a system-wide mutex name and the messages that
// travel over it. The holder of a name's lock binds a sequenced-packet socket at the place it
// records in the lock file (lock_folder.h). A connection carries one request, one packet, and
// gets one packet back.
#pragma once

#include <string>

#include "platform/kernel/lock_folder.h"

namespace kernel {

// A socket bound at `place` and listening, with a short queue, in place of a socket file that an
// earlier holder left; -1 with errno set when the system refused.
int BindNameSocket(const LinkPlace& place);

// Removes the socket file at `place` and closes the holder's `listener`.
void UnbindNameSocket(const LinkPlace& place, int listener);

// A socket connected to the holder listening at `place`; -1 with errno ECONNREFUSED or ENOENT
// when nobody listens (yet), EAGAIN when its queue is full, or EACCES when the peer is another
// user's process.
int ConnectNameSocket(const LinkPlace& place);

// The holder's side: the next process connecting to the name; -1 when it failed (errno set) or
// belongs to another user.
int AcceptNameClient(int listener);

// Asks the holder connected on `socket` for its shared section and copies it into this process's
// section when both processes run the same executable. False when it did not answer in time.
bool CopyHolderSection(int socket);

// The holder's side: the one exchange of a connection. A client that sends nothing within a
// fraction of a second, or a packet that is not a request, gets nothing; so does any client once
// `stopEvent` is readable.
void AnswerRequest(int client, int stopEvent);

// The place that AskPeer (peer.h) sends its requests to: that of the last name found held by
// another process (its folder is duplicated).
void RememberNameFoundExisting(const LinkPlace& place);

// Waits up to `milliseconds` for a packet on `socket`; false on a timeout or error.
bool WaitReadable(int socket, int milliseconds);

}  // namespace kernel
