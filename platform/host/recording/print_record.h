// The destinations that the recording backend lists, and the jobs it keeps, for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/host/printers.h"

namespace host {

struct RecordedDestination {
  std::string name;
  bool isDefault = false;
  Media media;
  std::string description;
  bool paused = false;
  bool accepting = true;
};

// By default there are none, and the print server answers.
void SetRecordedDestinations(std::vector<RecordedDestination> destinations,
                             bool serverReached = true);
// While set, every job is refused, as a destination that is stopped or gone refuses it.
void RefuseRecordedJobs(bool refuse);

std::vector<PrintJob> RecordedPrintJobs();
void ClearRecordedPrintJobs();

}  // namespace host
