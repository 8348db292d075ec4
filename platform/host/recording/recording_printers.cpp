#include <memory>
#include <mutex>

#include "platform/host/recording/event_list.h"
#include "platform/host/recording/print_record.h"
#include "platform/host/recording/recording_factories.h"

namespace host {
namespace {

class RecordingPrinters : public Printers {
 public:
  DestinationList Destinations(const WhileWaiting&) override {
    std::lock_guard<std::mutex> lock(mutex_);
    DestinationList list;
    for (const RecordedDestination& destination : destinations_) {
      list.destinations.push_back({destination.name, destination.description, destination.isDefault,
                                   destination.paused, destination.accepting});
    }
    list.serverReached = reached_;
    return list;
  }

  PrintProblem DefaultMedia(const std::string& name, Media& media, const WhileWaiting&) override {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const RecordedDestination& destination : destinations_) {
      if (destination.name != name) continue;
      media = destination.media;
      return PrintProblem::None;
    }
    return PrintProblem::Unknown;
  }

  PrintProblem Submit(const PrintJob& job, const WhileWaiting&) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (refuse_) return PrintProblem::Refused;
    }
    jobs.Add(job);
    return PrintProblem::None;
  }

  void SetDestinations(std::vector<RecordedDestination> destinations) {
    std::lock_guard<std::mutex> lock(mutex_);
    destinations_ = std::move(destinations);
  }

  void Refuse(bool refuse) {
    std::lock_guard<std::mutex> lock(mutex_);
    refuse_ = refuse;
  }

  void SetReached(bool reached) {
    std::lock_guard<std::mutex> lock(mutex_);
    reached_ = reached;
  }

  EventList<PrintJob> jobs;

 private:
  std::mutex mutex_;  // destinations_, refuse_ and reached_
  std::vector<RecordedDestination> destinations_;
  bool refuse_ = false;
  bool reached_ = true;
};

// The recording printers; null on another backend.
RecordingPrinters* Recorder() { return dynamic_cast<RecordingPrinters*>(&ThePrinters()); }

}  // namespace

std::unique_ptr<Printers> CreateRecordingPrinters() {
  return std::make_unique<RecordingPrinters>();
}

void SetRecordedDestinations(std::vector<RecordedDestination> destinations, bool serverReached) {
  if (RecordingPrinters* recorder = Recorder()) {
    recorder->SetDestinations(std::move(destinations));
    recorder->SetReached(serverReached);
  }
}

void RefuseRecordedJobs(bool refuse) {
  if (RecordingPrinters* recorder = Recorder()) recorder->Refuse(refuse);
}

std::vector<PrintJob> RecordedPrintJobs() {
  RecordingPrinters* recorder = Recorder();
  return recorder != nullptr ? recorder->jobs.Events() : std::vector<PrintJob>();
}

void ClearRecordedPrintJobs() {
  if (RecordingPrinters* recorder = Recorder()) recorder->jobs.Clear();
}

}  // namespace host
