// The default destination that the users' option files name, as lpstat -d finds it.
#pragma once

#include <string>

namespace host {

// The destination ("queue" or "queue/instance") of the first Default or Dest line of the user's
// ~/.cups/lpoptions, else of the system's lpoptions ($CUPS_SERVERROOT, else /etc/cups); empty
// when neither names one.
std::string LpoptionsDefault();

}  // namespace host
