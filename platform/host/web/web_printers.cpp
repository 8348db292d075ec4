// The web backend's printer: the browser's own print, given the job's pages laid out on its
// sheets (library.js); its dialog also saves them as PDF.
#include <memory>

#include "platform/host/factories.h"
#include "platform/host/paper_size.h"
#include "platform/host/web/web_host.h"

namespace host {
namespace {

constexpr char kBrowserPrint[] = "Browser";

class WebPrinters : public Printers {
 public:
  DestinationList Destinations(const WhileWaiting&) override {
    Destination browser;
    browser.name = kBrowserPrint;
    browser.description = "The browser's print, which can also save a PDF file";
    browser.isDefault = true;
    return {{browser}, true};
  }

  // The sheet of the user's language (pre.js gives PAPERSIZE from it), with no margins: the
  // browser's print dialog sets its own.
  PrintProblem DefaultMedia(const std::string& destination, Media& media,
                            const WhileWaiting&) override {
    if (destination != kBrowserPrint) return PrintProblem::Unknown;
    media = LocalePaper();
    return PrintProblem::None;
  }

  PrintProblem Submit(const PrintJob& job, const WhileWaiting&) override {
    if (job.destination != kBrowserPrint) return PrintProblem::Unknown;
    if (job.pages.empty()) return PrintProblem::Failed;
    const Media& m = job.media;
    quillo_web_print_begin(job.title.c_str(), m.width, m.length, m.left, m.right, m.top, m.bottom);
    for (int copy = 0; copy < job.copies; ++copy) {
      for (const PageRaster& page : job.pages) {
        if (page.pixels.size() != static_cast<size_t>(page.width) * page.height) {
          return PrintProblem::Failed;
        }
        quillo_web_print_page(page.pixels.data(), page.width, page.height,
                              page.orientation == Orientation::Landscape ? 1 : 0);
      }
    }
    quillo_web_print_end();
    return PrintProblem::None;
  }
};

}  // namespace

std::unique_ptr<Printers> CreateWebPrinters() { return std::make_unique<WebPrinters>(); }

}  // namespace host
