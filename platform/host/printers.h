// The host's printers: the destinations, the default media of each, and jobs of page rasters.
// One implementation per backend (backend.h): CUPS, null (no destinations) and recording
// (destinations that tests set, jobs kept; recording/print_record.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

// A sheet of paper in portrait, in hundredths of a millimetre as CUPS measures it: its size and
// the margins the printer cannot print on.
struct Media {
  int width = 0;
  int length = 0;
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

struct Destination {
  std::string name;         // "queue", or "queue/instance"
  std::string description;  // the queue's own words for itself (printer-info); may be empty
  bool isDefault = false;
  bool paused = false;    // the queue holds its jobs
  bool accepting = true;  // the queue takes new jobs
};

// The destinations, and whether the print server answered: when it did not, the list holds only
// those known without it.
struct DestinationList {
  std::vector<Destination> destinations;
  bool serverReached = true;
};

enum class Orientation { Portrait, Landscape };

// One page: the printable area of the media as the page is seen in its orientation (landscape:
// the sheet turned a quarter counter-clockwise), pixels 0x00RRGGBB, rows top-down.
struct PageRaster {
  Orientation orientation = Orientation::Portrait;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

struct PrintJob {
  std::string destination;
  std::string title;
  int copies = 1;
  int dotsPerInch = 300;
  Media media;  // the destination's media, which the pages were laid out for
  std::vector<PageRaster> pages;
};

// Why a request to the printers failed.
enum class PrintProblem {
  None,
  Refused,      // the destination does not take jobs
  Unreachable,  // the print server cannot be reached
  NoAnswer,     // the print server did not answer within the request's time limit
  Unknown,      // the destination is not there, or tells no media
  Failed,       // anything else
};

// Called on the requesting thread, about every 15 ms, while a request waits for the print server.
using WhileWaiting = std::function<void()>;

class Printers {
 public:
  virtual ~Printers() = default;
  virtual DestinationList Destinations(const WhileWaiting& waiting) = 0;
  // The destination's default media.
  virtual PrintProblem DefaultMedia(const std::string& destination, Media& media,
                                    const WhileWaiting& waiting) = 0;
  // Sends the job as one job.
  virtual PrintProblem Submit(const PrintJob& job, const WhileWaiting& waiting) = 0;
};

// The printers of the chosen backend, created on first use.
Printers& ThePrinters();

}  // namespace host
