// For the platform's own code: the local socket of a system-wide mutex name and the messages that
// travel over it. The holder of a name's lock binds a sequenced-packet socket beside the lock
// file in the lock folder (lock_folder.h), which only this user may enter. Every request is one
// packet and gets one packet back.
#pragma once

#include <string>

namespace kernel {

// A socket bound to the name's address in the opened lock `folder` and listening, in place of a
// socket file that an earlier holder left; -1 with errno set when the system refused.
int BindNameSocket(int folder, const std::string& name);

// Removes the name's socket file and closes the holder's `listener`.
void UnbindNameSocket(int folder, const std::string& name, int listener);

// A socket connected to the holder of the name; -1 with errno ECONNREFUSED or ENOENT when nobody
// listens (yet), or EACCES when the peer is another user's process.
int ConnectNameSocket(int folder, const std::string& name);

// The holder's side: the next process connecting to the name; -1 when it failed or belongs to
// another user.
int AcceptNameClient(int listener);

// Asks the holder connected on `socket` for its shared section and copies it into this process's
// section when both processes run the same executable. False when it did not answer in time.
bool CopyHolderSection(int socket);

// The holder's side: answers one request waiting on `client`. False when the client has gone.
bool AnswerRequest(int client);

// The name that AskPeer (peer.h) sends its requests to: the last one found held by another
// process, in the lock folder `folder` (which is duplicated).
void RememberNameFoundExisting(int folder, const std::string& name);

// Waits up to `milliseconds` for a packet on `socket`; false on a timeout or error.
bool WaitReadable(int socket, int milliseconds);

}  // namespace kernel
