#include "platform/host/pdf_file.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace host {
namespace {

constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;

bool Valid(const PageRaster& page) {
  return page.width > 0 && page.height > 0 &&
         page.pixels.size() == static_cast<size_t>(page.width) * page.height;
}

// The page on the current sheet: as seen, a landscape page's left margin is the sheet's bottom
// one and its top margin the sheet's left one.
bool DrawPage(cairo_surface_t* pdf, const PrintJob& job, const PageRaster& page) {
  const Media& media = job.media;
  const bool landscape = page.orientation == Orientation::Landscape;
  const double across = (landscape ? media.length : media.width) * kPointsPerHundredthMm;
  const double down = (landscape ? media.width : media.length) * kPointsPerHundredthMm;
  const double left = (landscape ? media.bottom : media.left) * kPointsPerHundredthMm;
  const double top = (landscape ? media.left : media.top) * kPointsPerHundredthMm;
  cairo_pdf_surface_set_size(pdf, across, down);
  // cairo only reads the pixels, 0x00RRGGBB words as its RGB24 format keeps them.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(page.pixels.data()));
  cairo_surface_t* image = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, page.width,
                                                               page.height, page.width * 4);
  cairo_t* cr = cairo_create(pdf);
  cairo_translate(cr, left, top);
  cairo_scale(cr, 72.0 / job.dotsPerInch, 72.0 / job.dotsPerInch);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, page.width, page.height);
  cairo_fill(cr);
  cairo_show_page(cr);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  return drawn;
}

// The file being written, and the first errno of its writes.
struct Output {
  int fd = -1;
  int error = 0;
};

cairo_status_t WriteOut(void* closure, const unsigned char* data, unsigned int length) {
  auto* output = static_cast<Output*>(closure);
  while (length > 0 && output->error == 0) {
    const ssize_t written = write(output->fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      output->error = written < 0 ? errno : ENOSPC;
      break;
    }
    data += written;
    length -= static_cast<unsigned int>(written);
  }
  return output->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// A name beside the file's, short enough wherever the file's own name fits.
std::string PartialPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  return folder + ".pdf-" + std::to_string(getpid()) + ".part";
}

}  // namespace

int WritePdfFile(const std::string& path, const PrintJob& job) {
  if (job.pages.empty() || job.dotsPerInch <= 0 || job.media.width <= 0 || job.media.length <= 0) {
    return EINVAL;
  }
  for (const PageRaster& page : job.pages) {
    if (!Valid(page)) return EINVAL;
  }
  // A name that does not fit fails before anything is written.
  const size_t name = path.rfind('/') + 1;
  const long longest = pathconf(name == 0 ? "." : path.substr(0, name).c_str(), _PC_NAME_MAX);
  if (longest > 0 && path.size() - name > static_cast<size_t>(longest)) return ENAMETOOLONG;
  // Written beside the file, then put in its place.
  const std::string partial = PartialPath(path);
  Output output;
  output.fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (output.fd < 0) return errno;
  cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(WriteOut, &output, 1, 1);
  cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, job.title.c_str());
  bool written = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
  for (const PageRaster& page : job.pages) {
    if (written) written = DrawPage(pdf, job, page);
  }
  cairo_surface_finish(pdf);
  written = written && cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS && output.error == 0;
  cairo_surface_destroy(pdf);
  if (written && fsync(output.fd) != 0) output.error = errno;
  if (close(output.fd) != 0 && output.error == 0) output.error = errno;
  if (written && output.error == 0 && std::rename(partial.c_str(), path.c_str()) == 0) return 0;
  const int error = output.error != 0 ? output.error : written ? errno : EIO;
  unlink(partial.c_str());
  return error;
}

}  // namespace host
