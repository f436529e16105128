// X11 headers stay here: their macros (None, Status, Bool) clash with the
// toolkit's and the test framework's names.
#include "screen_pixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace sumwick::test {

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
        image.SetRGB(x, y, (p & pixels->red_mask) >> 16, (p & pixels->green_mask) >> 8, p & pixels->blue_mask);
      }
    XDestroyImage(pixels);
  }
  XCloseDisplay(display);
  return image;
}

}  // namespace sumwick::test
