#include "platform/host/cups_printers.h"

#include <cups/cups.h>

#include <algorithm>

#include "platform/host/postscript_document.h"

namespace host {
namespace {

// A destination looked up by "queue" or "queue/instance", with its capabilities.
class NamedDestination {
 public:
  explicit NamedDestination(const std::string& name) {
    const size_t slash = name.find('/');
    const std::string queue = name.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : name.substr(slash + 1);
    dest_ = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(),
                             instance.empty() ? nullptr : instance.c_str());
    if (dest_ != nullptr) info_ = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest_);
  }
  ~NamedDestination() {
    if (info_ != nullptr) cupsFreeDestInfo(info_);
    if (dest_ != nullptr) cupsFreeDests(1, dest_);
  }
  NamedDestination(const NamedDestination&) = delete;
  NamedDestination& operator=(const NamedDestination&) = delete;

  bool Found() const { return dest_ != nullptr && info_ != nullptr; }
  cups_dest_t* Dest() const { return dest_; }
  cups_dinfo_t* Info() const { return info_; }

 private:
  cups_dest_t* dest_ = nullptr;
  cups_dinfo_t* info_ = nullptr;
};

// The media the user chose as the destination's default, else the printer's own default, with
// the margins the printer reports for it. cupsGetDestMediaDefault alone misses the printer's
// default of a queue with a PPD (it answers US Letter for an A4 printer), so it comes last.
bool DefaultSize(const NamedDestination& destination, cups_size_t& size) {
  cups_dest_t* dest = destination.Dest();
  const char* media = cupsGetOption("media", dest->num_options, dest->options);
  if (media == nullptr) {
    ipp_attribute_t* printerDefault =
        cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, destination.Info(), CUPS_MEDIA);
    media = printerDefault != nullptr ? ippGetString(printerDefault, 0, nullptr) : nullptr;
  }
  if (media != nullptr && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, destination.Info(), media,
                                                 CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
    return true;
  }
  return cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, destination.Info(),
                                 CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
}

bool Succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// Uploads the document into the job that was created; false if any part of it was refused.
bool SendDocument(const NamedDestination& destination, int jobId, const PrintJob& job,
                  const std::string& document) {
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, destination.Dest(), destination.Info(), jobId,
                            job.title.c_str(), CUPS_FORMAT_POSTSCRIPT, 0, nullptr,
                            1) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  constexpr size_t kChunk = 1 << 16;
  bool written = true;
  for (size_t at = 0; written && at < document.size(); at += kChunk) {
    const size_t size = std::min(kChunk, document.size() - at);
    written =
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, document.data() + at, size) == HTTP_STATUS_CONTINUE;
  }
  // Finishing reads the server's answer, which also ends a refused upload.
  const bool finished =
      Succeeded(cupsFinishDestDocument(CUPS_HTTP_DEFAULT, destination.Dest(), destination.Info()));
  return written && finished;
}

class CupsPrinters : public Printers {
 public:
  std::vector<Destination> Destinations() override {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<Destination> list;
    for (int index = 0; index < count; ++index) {
      std::string name = dests[index].name;
      if (dests[index].instance != nullptr) name += std::string("/") + dests[index].instance;
      list.push_back({name, dests[index].is_default != 0});
    }
    cupsFreeDests(count, dests);
    return list;
  }

  bool DefaultMedia(const std::string& name, Media& media) override {
    NamedDestination destination(name);
    if (!destination.Found()) return false;
    cups_size_t size{};
    if (!DefaultSize(destination, size) || size.width <= 0 || size.length <= 0) return false;
    media = Media{size.width, size.length, size.left, size.right, size.top, size.bottom};
    return true;
  }

  bool Submit(const PrintJob& job) override {
    const std::string document = PostScriptDocument(job);
    if (document.empty()) return false;
    NamedDestination destination(job.destination);
    if (!destination.Found()) return false;
    cups_option_t* options = nullptr;
    int optionCount = 0;
    if (job.copies > 1) {
      optionCount = cupsAddIntegerOption(CUPS_COPIES, job.copies, optionCount, &options);
    }
    int jobId = 0;
    const ipp_status_t created =
        cupsCreateDestJob(CUPS_HTTP_DEFAULT, destination.Dest(), destination.Info(), &jobId,
                          job.title.c_str(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (!Succeeded(created) || jobId <= 0) return false;
    if (SendDocument(destination, jobId, job, document)) return true;
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, destination.Dest(), jobId);
    return false;
  }
};

}  // namespace

std::unique_ptr<Printers> CreateCupsPrinters() { return std::make_unique<CupsPrinters>(); }

}  // namespace host
