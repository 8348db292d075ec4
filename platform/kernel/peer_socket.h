// For the platform's own code: the local socket of a system-wide mutex name and the messages that
// travel over it. The holder of a name binds a sequenced-packet socket in the abstract namespace
// under an address made of the user and the name; the kernel frees the address when the holder's
// socket closes, at the latest when the holder ends. Every request is one packet and gets one
// packet back.
#pragma once

#include <string>

namespace kernel {

// A socket bound to the name's address and listening; -1 with errno EADDRINUSE when another
// socket holds the address.
int BindNameSocket(const std::string& name);

// A socket connected to the holder of the name; -1 with errno ECONNREFUSED when nobody holds it,
// or EACCES when another user's process does.
int ConnectNameSocket(const std::string& name);

// The holder's side: the next process connecting to the name; -1 when it failed or belongs to
// another user.
int AcceptNameClient(int listener);

// Asks the holder connected on `socket` for its shared section and copies it into this process's
// section when both processes run the same executable. False when it did not answer in time.
bool CopyHolderSection(int socket);

// The holder's side: answers one request waiting on `client`. False when the client has gone.
bool AnswerRequest(int client);

// The name that AskPeer (peer.h) sends its requests to: the last one found held by another process.
void RememberNameFoundExisting(const std::string& name);

// Waits up to `milliseconds` for a packet on `socket`; false on a timeout or error.
bool WaitReadable(int socket, int milliseconds);

}  // namespace kernel
