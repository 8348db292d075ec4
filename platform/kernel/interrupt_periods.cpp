#include "platform/kernel/interrupt_periods.h"

#include <map>
#include <mutex>

namespace {

// Requests not yet ended, by period. Never destroyed: static objects may end periods at exit.
struct OpenPeriods {
  std::mutex mutex;
  std::map<unsigned, int> counts;
};

OpenPeriods& Periods() {
  static OpenPeriods* periods = new OpenPeriods;
  return *periods;
}

}  // namespace

namespace kernel {

void RequestInterruptPeriod(unsigned milliseconds) {
  OpenPeriods& periods = Periods();
  std::lock_guard<std::mutex> lock(periods.mutex);
  ++periods.counts[milliseconds];
}

void EndInterruptPeriod(unsigned milliseconds) {
  OpenPeriods& periods = Periods();
  std::lock_guard<std::mutex> lock(periods.mutex);
  auto found = periods.counts.find(milliseconds);
  if (found != periods.counts.end() && --found->second == 0) periods.counts.erase(found);
}

int OpenInterruptPeriods() {
  OpenPeriods& periods = Periods();
  std::lock_guard<std::mutex> lock(periods.mutex);
  int open = 0;
  for (const auto& entry : periods.counts) open += entry.second;
  return open;
}

unsigned FinestInterruptPeriod() {
  OpenPeriods& periods = Periods();
  std::lock_guard<std::mutex> lock(periods.mutex);
  return periods.counts.empty() ? 0 : periods.counts.begin()->first;
}

}  // namespace kernel
