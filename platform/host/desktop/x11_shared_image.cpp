/*
 * Keeps a System V memory segment behind an XImage, attached both here and in the X server, and
 * has the server copy rectangles of it to the window. Open checks the visual and tries the sharing
 * out; Resize replaces image and segment for each size, so a pointer from Pixels holds only until
 * the next Resize or Close. The caller draws through Pixels and Pitch, then names the changed
 * rectangles to Send.
 */
#include "platform/host/desktop/x11_shared_image.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace host {
namespace {

// At file level because an Xlib error handler is given no pointer of the caller's. Resize clears
// it just before the attachment it watches.
bool attachFailed = false;

int NoteFailedAttach(::Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

}  // namespace

struct X11SharedImage::Connection {
  ::Display* display = nullptr;
  ::Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo segment = {};

  // The image's pixels and the image itself, on this side only.
  void Forget() {
    if (image == nullptr) return;
    shmdt(segment.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);  // the structure only: its memory is the segment's
    image = nullptr;
  }
};

X11SharedImage::X11SharedImage() = default;
X11SharedImage::~X11SharedImage() { Close(); }

bool X11SharedImage::Opened() const { return x_ != nullptr; }

uint32_t* X11SharedImage::Pixels() const {
  return x_ != nullptr && x_->image ? reinterpret_cast<uint32_t*>(x_->image->data) : nullptr;
}

int X11SharedImage::Pitch() const {
  // Bytes to pixels of 4 bytes, which Resize insists on: a row of 2560 bytes is 640 pixels.
  return x_ != nullptr && x_->image ? x_->image->bytes_per_line / 4 : 0;
}

bool X11SharedImage::Open(SDL_Window* window) {
  Close();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  ::Display* display = info.info.x11.display;
  int major = 0, minor = 0;
  Bool pixmaps = False;
  XWindowAttributes attributes;
  if (!XShmQueryVersion(display, &major, &minor, &pixmaps) ||
      !XGetWindowAttributes(display, info.info.x11.window, &attributes)) {
    return false;
  }
  const Visual* visual = attributes.visual;
  // Pixels laid out as SDL's surface would take them (Xvfb's 24-bit visual is DirectColor).
  if (visual->red_mask != 0xFF0000 || visual->green_mask != 0x00FF00 ||
      visual->blue_mask != 0x0000FF) {
    return false;
  }
  // Resize works on x_, so the connection is filled in before the 1 x 1 trial image and dropped
  // again if that fails.
  x_ = std::make_unique<Connection>();
  x_->display = display;
  x_->window = info.info.x11.window;
  x_->visual = attributes.visual;
  x_->depth = attributes.depth;
  x_->gc = XCreateGC(display, x_->window, 0, nullptr);
  // A server that cannot reach the program's memory (over the network) refuses the attachment.
  if (x_->gc == nullptr || !Resize(1, 1)) {
    if (x_->gc != nullptr) XFreeGC(display, x_->gc);
    x_.reset();
    return false;
  }
  return true;
}

void X11SharedImage::Close() {
  if (x_ == nullptr) return;
  x_->Forget();
  x_.reset();
}

// After a failure no image is left: Pixels gives null, Pitch 0, and Send does nothing until a
// later Resize succeeds.
bool X11SharedImage::Resize(int width, int height) {
  if (x_ == nullptr || width <= 0 || height <= 0) return false;
  Connection& x = *x_;
  if (x.image != nullptr) {
    // The server lets go before the memory goes.
    XShmDetach(x.display, &x.segment);
    XSync(x.display, False);
    x.Forget();
  }
  x.segment = {};
  x.image =
      XShmCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, nullptr,
                      &x.segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (x.image == nullptr) return false;
  // Pixels hands the memory out as uint32_t with no conversion, so a server that stores this depth
  // in another size or byte order is turned down.
  if (x.image->bits_per_pixel != 32 || x.image->byte_order != LSBFirst) {
    XDestroyImage(x.image);
    x.image = nullptr;
    return false;
  }
  x.segment.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(x.image->bytes_per_line) * height, IPC_CREAT | 0600);
  // shmat reports failure as -1, not null. A failed shmget is given the same value, so one branch
  // handles both, and the id tells whether there is a segment to remove.
  void* memory =
      x.segment.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(x.segment.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    if (x.segment.shmid >= 0) shmctl(x.segment.shmid, IPC_RMID, nullptr);
    XDestroyImage(x.image);
    x.image = nullptr;
    return false;
  }
  x.segment.shmaddr = x.image->data = static_cast<char*>(memory);  // new memory is zero: black
  x.segment.readOnly = False;
  // Errors of earlier requests arrive now, at the previous handler, and are not taken for a failed
  // attachment.
  XSync(x.display, False);
  attachFailed = false;
  const XErrorHandler previous = XSetErrorHandler(NoteFailedAttach);
  const Status attached = XShmAttach(x.display, &x.segment);
  // The server's refusal comes back asynchronously; this brings it in while NoteFailedAttach is
  // still installed, and has the server attached before the segment is marked for removal.
  XSync(x.display, False);
  XSetErrorHandler(previous);
  // The segment goes once both sides have let go of it, however the program ends.
  shmctl(x.segment.shmid, IPC_RMID, nullptr);
  if (!attached || attachFailed) {
    x.Forget();
    return false;
  }
  return true;
}

void X11SharedImage::Send(const std::vector<SDL_Rect>& rects) {
  if (x_ == nullptr || x_->image == nullptr) return;
  Connection& x = *x_;
  for (const SDL_Rect& rect : rects) {
    // Clipped to the image: x = -5 with w = 20 gives left 0 and right 15, so 15 columns are sent.
    // A rectangle wholly outside is skipped.
    const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.w, x.image->width);
    const int bottom = std::min(rect.y + rect.h, x.image->height);
    if (right <= left || bottom <= top) continue;
    XShmPutImage(x.display, x.window, x.gc, x.image, left, top, left, top,
                 static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top), False);
  }
  XFlush(x.display);
}

}  // namespace host
