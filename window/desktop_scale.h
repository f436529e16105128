// The desktop's text scale and the window's places at it. The window's
// places, sizes and pixel-sized fonts were laid out for text at 96 dpi; a
// desktop set to larger text (a higher font resolution) gets them all
// multiplied by the same factor, as Windows stretches such a window. The
// screen's own scale (GDK_SCALE) is not part of it: the toolkit applies that
// below the window's logical pixels.
#pragma once
#include <cmath>

#include <wx/gdicmn.h>

namespace sumwick {

// The toolkit's font resolution over 96: 1 when the desktop sets none, or
// off GTK. Read once the toolkit is up.
double textScale();

// A length of the window's layout at the given scale, rounded to whole
// logical pixels.
inline int scaled(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }
inline wxRect scaled(const wxRect& r, double scale) {
  return {scaled(r.x, scale), scaled(r.y, scale), scaled(r.width, scale), scaled(r.height, scale)};
}

// The point size whose characters are `pixels` high (the em, as a Windows
// font's character height): fonts are sized in points at the toolkit's font
// resolution, which is 96 dpi times the text scale.
inline double pointsForPixels(int pixels, double scale) { return pixels * 72.0 / (96.0 * scale); }

}  // namespace sumwick
