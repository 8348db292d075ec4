#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/host/desktop/cups_request.h"
#include "platform/host/desktop/lpoptions_default.h"
#include "platform/host/desktop/postscript_document.h"
#include "platform/host/factories.h"

namespace host {
namespace {

// A destination looked up by "queue" or "queue/instance", with its capabilities.
class NamedDestination {
 public:
  NamedDestination(http_t* http, const std::string& name) : http_(http) {
    const size_t slash = name.find('/');
    const std::string queue = name.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : name.substr(slash + 1);
    dest_ = cupsGetNamedDest(http, queue.c_str(), instance.empty() ? nullptr : instance.c_str());
    if (dest_ != nullptr) info_ = cupsCopyDestInfo(http, dest_);
  }
  ~NamedDestination() {
    if (info_ != nullptr) cupsFreeDestInfo(info_);
    if (dest_ != nullptr) cupsFreeDests(1, dest_);
  }
  NamedDestination(const NamedDestination&) = delete;
  NamedDestination& operator=(const NamedDestination&) = delete;

  bool Found() const { return dest_ != nullptr && info_ != nullptr; }
  http_t* Http() const { return http_; }
  cups_dest_t* Dest() const { return dest_; }
  cups_dinfo_t* Info() const { return info_; }

 private:
  http_t* http_;
  cups_dest_t* dest_ = nullptr;
  cups_dinfo_t* info_ = nullptr;
};

// The size that a PWG, PPD or legacy media name gives; false when the name tells none.
bool SizeNamed(const char* name, Media& media) {
  pwg_media_t* found = pwgMediaForPWG(name);
  if (found == nullptr) found = pwgMediaForPPD(name);
  if (found == nullptr) found = pwgMediaForLegacy(name);
  if (found == nullptr || found->width <= 0 || found->length <= 0) return false;
  media.width = found->width;
  media.length = found->length;
  return true;
}

// The margins of the destination's media of that size, the widest where it offers the size both
// with margins and borderless; none when it lists no such size.
void MarginsOfSize(const NamedDestination& destination, Media& media) {
  constexpr int kSameSize = 50;  // hundredths of a millimetre: names round sizes
  const int count = cupsGetDestMediaCount(destination.Http(), destination.Dest(),
                                          destination.Info(), CUPS_MEDIA_FLAGS_DEFAULT);
  int widest = -1;
  for (int index = 0; index < count; ++index) {
    cups_size_t size{};
    if (!cupsGetDestMediaByIndex(destination.Http(), destination.Dest(), destination.Info(), index,
                                 CUPS_MEDIA_FLAGS_DEFAULT, &size) ||
        std::abs(size.width - media.width) > kSameSize ||
        std::abs(size.length - media.length) > kSameSize) {
      continue;
    }
    const int margins = size.left + size.right + size.top + size.bottom;
    if (margins <= widest) continue;
    widest = margins;
    media.left = size.left;
    media.right = size.right;
    media.top = size.top;
    media.bottom = size.bottom;
  }
}

int MemberInteger(ipp_t* collection, const char* name) {
  ipp_attribute_t* member = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
  return member != nullptr ? ippGetInteger(member, 0) : -1;
}

// The printer's default media-col: its size and margins exactly as the printer reports them.
bool DefaultMediaCol(const NamedDestination& destination, Media& media) {
  ipp_attribute_t* col =
      cupsFindDestDefault(destination.Http(), destination.Dest(), destination.Info(), "media-col");
  ipp_t* collection = col != nullptr ? ippGetCollection(col, 0) : nullptr;
  ipp_attribute_t* sizeAttribute =
      collection != nullptr ? ippFindAttribute(collection, "media-size", IPP_TAG_BEGIN_COLLECTION)
                            : nullptr;
  ipp_t* size = sizeAttribute != nullptr ? ippGetCollection(sizeAttribute, 0) : nullptr;
  if (size == nullptr) return false;
  const Media found = {MemberInteger(size, "x-dimension"),
                       MemberInteger(size, "y-dimension"),
                       MemberInteger(collection, "media-left-margin"),
                       MemberInteger(collection, "media-right-margin"),
                       MemberInteger(collection, "media-top-margin"),
                       MemberInteger(collection, "media-bottom-margin")};
  if (found.width <= 0 || found.length <= 0 || found.left < 0 || found.right < 0 || found.top < 0 ||
      found.bottom < 0) {
    return false;
  }
  media = found;
  return true;
}

// The media the user chose as the destination's default (lpoptions), else the printer's own
// default: its media-col, else the size its media-default names. The sizes come from the names
// themselves and the margins from the destination's list of media: cupsGetDestMediaByName
// answers 17 x 11 in for the "custom_..." names of a PPD's sizes, and cupsGetDestMediaDefault
// US Letter for an A4 printer, so it comes last.
bool DefaultSize(const NamedDestination& destination, Media& media) {
  cups_dest_t* dest = destination.Dest();
  const char* chosen = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
  if (chosen != nullptr && SizeNamed(chosen, media)) {
    MarginsOfSize(destination, media);
    return true;
  }
  if (DefaultMediaCol(destination, media)) return true;
  ipp_attribute_t* printerDefault =
      cupsFindDestDefault(destination.Http(), dest, destination.Info(), CUPS_MEDIA);
  const char* named =
      printerDefault != nullptr ? ippGetString(printerDefault, 0, nullptr) : nullptr;
  if (named != nullptr && SizeNamed(named, media)) {
    MarginsOfSize(destination, media);
    return true;
  }
  cups_size_t size{};
  if (!cupsGetDestMediaDefault(destination.Http(), dest, destination.Info(),
                               CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
    return false;
  }
  media = Media{size.width, size.length, size.left, size.right, size.top, size.bottom};
  return true;
}

bool Succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// Uploads the document into the job that was created; false if any part of it was refused.
bool SendDocument(const NamedDestination& destination, int jobId, const std::string& title,
                  const std::string& document) {
  http_t* http = destination.Http();
  if (cupsStartDestDocument(http, destination.Dest(), destination.Info(), jobId, title.c_str(),
                            CUPS_FORMAT_POSTSCRIPT, 0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  constexpr size_t kChunk = 1 << 16;
  bool written = true;
  for (size_t at = 0; written && at < document.size(); at += kChunk) {
    const size_t size = std::min(kChunk, document.size() - at);
    written = cupsWriteRequestData(http, document.data() + at, size) == HTTP_STATUS_CONTINUE;
  }
  // Finishing reads the server's answer, which also ends a refused upload.
  const bool finished =
      Succeeded(cupsFinishDestDocument(http, destination.Dest(), destination.Info()));
  return written && finished;
}

const char* OptionOf(const cups_dest_t& dest, const char* name) {
  return cupsGetOption(name, dest.num_options, dest.options);
}

std::string NameOf(const cups_dest_t& dest) {
  std::string name = dest.name;
  if (dest.instance != nullptr) name += std::string("/") + dest.instance;
  return name;
}

// The destination that lpoptions names is the default, as lpstat -d has it, unless the
// environment names one (LPDEST, PRINTER), which CUPS has taken already.
void MarkDefault(std::vector<Destination>& destinations) {
  if (std::getenv("LPDEST") != nullptr || std::getenv("PRINTER") != nullptr) return;
  const std::string named = LpoptionsDefault();
  if (named.empty()) return;
  const auto found = std::find_if(
      destinations.begin(), destinations.end(),
      [&](const Destination& d) { return strcasecmp(d.name.c_str(), named.c_str()) == 0; });
  if (found == destinations.end()) return;
  for (Destination& destination : destinations) destination.isDefault = &destination == &*found;
}

void ListDestinations(http_t* http, DestinationList& list) {
  if (http == nullptr) {
    list.serverReached = false;
    return;
  }
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http, &dests);
  list.serverReached =
      ProblemOf(http) != PrintProblem::Unreachable && ProblemOf(http) != PrintProblem::NoAnswer;
  for (int index = 0; index < count; ++index) {
    const cups_dest_t& dest = dests[index];
    Destination destination;
    destination.name = NameOf(dest);
    const char* info = OptionOf(dest, "printer-info");
    destination.description = info != nullptr ? info : "";
    destination.isDefault = dest.is_default != 0;
    const char* state = OptionOf(dest, "printer-state");
    destination.paused = state != nullptr && std::atoi(state) == IPP_PSTATE_STOPPED;
    const char* accepting = OptionOf(dest, "printer-is-accepting-jobs");
    destination.accepting = accepting == nullptr || std::strcmp(accepting, "false") != 0;
    list.destinations.push_back(destination);
  }
  cupsFreeDests(count, dests);
  MarkDefault(list.destinations);
}

PrintProblem FindDefaultMedia(http_t* http, const std::string& name, Media& media) {
  if (http == nullptr) return PrintProblem::Unreachable;
  NamedDestination destination(http, name);
  if (!destination.Found()) {
    const PrintProblem problem = ProblemOf(http);
    return problem == PrintProblem::Failed ? PrintProblem::Unknown : problem;
  }
  Media found;
  if (!DefaultSize(destination, found) || found.width <= 0 || found.length <= 0) {
    return PrintProblem::Unknown;
  }
  media = found;
  return PrintProblem::None;
}

// What a job needs once its pages are a document.
struct Sending {
  std::string destination;
  std::string title;
  int copies = 1;
  std::string document;
};

// A send left behind (cups_request.h) creates no job, and cancels one it created.
PrintProblem Send(http_t* http, const Sending& job, const Abandoned& abandoned) {
  if (http == nullptr) return PrintProblem::Unreachable;
  NamedDestination destination(http, job.destination);
  if (abandoned()) return PrintProblem::NoAnswer;
  if (!destination.Found()) {
    const PrintProblem problem = ProblemOf(http);
    return problem == PrintProblem::Failed ? PrintProblem::Unknown : problem;
  }
  cups_option_t* options = nullptr;
  int optionCount = 0;
  if (job.copies > 1) {
    optionCount = cupsAddIntegerOption(CUPS_COPIES, job.copies, optionCount, &options);
  }
  // The paper the user chose for the destination (DefaultSize), which the pages were laid out
  // for; the destination's own default it takes by itself.
  cups_dest_t* dest = destination.Dest();
  if (const char* chosen = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options)) {
    optionCount = cupsAddOption(CUPS_MEDIA, chosen, optionCount, &options);
  }
  int jobId = 0;
  const ipp_status_t created = cupsCreateDestJob(http, dest, destination.Info(), &jobId,
                                                 job.title.c_str(), optionCount, options);
  cupsFreeOptions(optionCount, options);
  if (!Succeeded(created) || jobId <= 0) return ProblemOf(http);
  if (!abandoned() && SendDocument(destination, jobId, job.title, job.document) && !abandoned()) {
    return PrintProblem::None;
  }
  const PrintProblem problem = ProblemOf(http);
  cupsCancelDestJob(http, dest, jobId);
  return problem;
}

// Each request runs within its time limit (cups_request.h); one that is left behind has failed.
class CupsPrinters : public Printers {
 public:
  DestinationList Destinations(const WhileWaiting& waiting) override {
    auto list = std::make_shared<DestinationList>();
    if (!RunCupsRequest(kListingLimitMs, waiting, [list](http_t* http, const Abandoned&) {
          ListDestinations(http, *list);
        })) {
      return {{}, false};
    }
    return *list;
  }

  PrintProblem DefaultMedia(const std::string& name, Media& media,
                            const WhileWaiting& waiting) override {
    struct Answer {
      Media media;
      PrintProblem problem = PrintProblem::NoAnswer;
    };
    auto answer = std::make_shared<Answer>();
    if (!RunCupsRequest(kOpeningLimitMs, waiting, [answer, name](http_t* http, const Abandoned&) {
          answer->problem = FindDefaultMedia(http, name, answer->media);
        })) {
      return PrintProblem::NoAnswer;
    }
    if (answer->problem == PrintProblem::None) media = answer->media;
    return answer->problem;
  }

  PrintProblem Submit(const PrintJob& job, const WhileWaiting& waiting) override {
    auto sending = std::make_shared<Sending>();
    sending->document = PostScriptDocument(job);
    if (sending->document.empty()) return PrintProblem::Failed;
    sending->destination = job.destination;
    sending->title = job.title;
    sending->copies = job.copies;
    auto problem = std::make_shared<PrintProblem>(PrintProblem::NoAnswer);
    if (!RunCupsRequest(kSendingLimitMs, waiting,
                        [sending, problem](http_t* http, const Abandoned& abandoned) {
                          *problem = Send(http, *sending, abandoned);
                        })) {
      return PrintProblem::NoAnswer;
    }
    return *problem;
  }
};

}  // namespace

std::unique_ptr<Printers> CreateCupsPrinters() { return std::make_unique<CupsPrinters>(); }

}  // namespace host
