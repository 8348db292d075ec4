#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>

#include "platform/host/desktop/postscript_document.h"
#include "platform/host/factories.h"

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
  const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, destination.Dest(), destination.Info(),
                                          CUPS_MEDIA_FLAGS_DEFAULT);
  int widest = -1;
  for (int index = 0; index < count; ++index) {
    cups_size_t size{};
    if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, destination.Dest(), destination.Info(), index,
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
      cupsFindDestDefault(CUPS_HTTP_DEFAULT, destination.Dest(), destination.Info(), "media-col");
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
      cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, destination.Info(), CUPS_MEDIA);
  const char* named =
      printerDefault != nullptr ? ippGetString(printerDefault, 0, nullptr) : nullptr;
  if (named != nullptr && SizeNamed(named, media)) {
    MarginsOfSize(destination, media);
    return true;
  }
  cups_size_t size{};
  if (!cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, destination.Info(),
                               CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
    return false;
  }
  media = Media{size.width, size.length, size.left, size.right, size.top, size.bottom};
  return true;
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
  DestinationList Destinations() override {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    DestinationList list;
    list.serverReached = cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    for (int index = 0; index < count; ++index) {
      std::string name = dests[index].name;
      if (dests[index].instance != nullptr) name += std::string("/") + dests[index].instance;
      list.destinations.push_back({name, dests[index].is_default != 0});
    }
    cupsFreeDests(count, dests);
    return list;
  }

  bool DefaultMedia(const std::string& name, Media& media) override {
    NamedDestination destination(name);
    if (!destination.Found()) return false;
    Media found;
    if (!DefaultSize(destination, found) || found.width <= 0 || found.length <= 0) return false;
    media = found;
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
    // The paper the user chose for the destination (DefaultSize), which the pages were laid out
    // for; the destination's own default it takes by itself.
    cups_dest_t* dest = destination.Dest();
    if (const char* chosen = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options)) {
      optionCount = cupsAddOption(CUPS_MEDIA, chosen, optionCount, &options);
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
