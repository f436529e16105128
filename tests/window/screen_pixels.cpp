// X11 headers stay here: their macros (None, Status, Bool) clash with the
// toolkit's and the test framework's names.
#include "screen_pixels.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace sumwick::test {

// Opens its own connection to the display and copies the given screen rectangle from the root
// window. If no display opens, the image keeps its requested size but is left as constructed.
wxImage screenPixels(const wxRect& rect) {
  wxImage image(rect.width, rect.height);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return image;
  XImage* pixels = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width, rect.height,
                             AllPlanes, ZPixmap);
  if (pixels) {
    for (int y = 0; y < rect.height; ++y)
      for (int x = 0; x < rect.width; ++x) {
        const unsigned long p = XGetPixel(pixels, x, y);
        // Each channel is masked out of the pixel and shifted down. With masks 0xFF0000, 0xFF00
        // and 0xFF, the pixel 0x336699 gives red 0x33, green 0x66 and blue 0x99.
        image.SetRGB(x, y, (p & pixels->red_mask) >> 16, (p & pixels->green_mask) >> 8, p & pixels->blue_mask);
      }
    XDestroyImage(pixels);
  }
  XCloseDisplay(display);
  return image;
}

WindowOnScreen windowOnScreen(wxWindow* topLevel) {
  WindowOnScreen seen;
  GdkWindow* gdkWindow = gtk_widget_get_window(topLevel->GetHandle());
  // Under a non-X11 backend such as Wayland, or before the window is realised, this returns the
  // default value with empty rectangles.
  if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow)) return seen;
  Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
  const Window window = GDK_WINDOW_XID(gdkWindow);
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  int x = 0, y = 0;
  Window child = 0;
  if (!XGetWindowAttributes(display, window, &attributes) ||
      !XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child))
    return seen;
  // The origin comes from translating the window's (0, 0) to root coordinates, and the size from
  // its attributes.
  seen.client = wxRect(x, y, attributes.width, attributes.height);
  seen.screen = wxSize(DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
  // left, right, top, bottom
  long extents[4] = {};
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The extents are used only if the window manager set exactly four 32-bit cardinals; Xlib
  // returns 32-bit data as an array of long. Otherwise they stay 0 and outer equals client.
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count == 4)
    for (int i = 0; i < 4; ++i) extents[i] = reinterpret_cast<long*>(data)[i];
  if (data) XFree(data);
  // For example, a client area at (100, 80) sized 551 × 286 with extents 1, 1, 37, 1 gives an
  // outer rectangle at (99, 43) sized 553 × 324.
  seen.outer = wxRect(x - extents[0], y - extents[2], attributes.width + extents[0] + extents[1],
                      attributes.height + extents[2] + extents[3]);
  return seen;
}

bool windowManagerRuns() {
  Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A window manager announces itself by putting one window in this property on the root window;
  // any other result counts as none running.
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display),
                                        XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return found;
}

}  // namespace sumwick::test
