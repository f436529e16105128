// The desktop's text scale and the window's places at it. The window's
// places, sizes and pixel-sized fonts were laid out for text at 96 dpi; a
// desktop set to larger text (a higher font resolution) gets them all
// multiplied by the same factor, as Windows stretches such a window. The
// screen's own scale (GDK_SCALE) is not part of it: the toolkit applies that
// below the window's logical pixels.
#pragma once
#include <cmath>
#include <functional>

#include <gtk/gtk.h>
#include <wx/gdicmn.h>

namespace sumwick {

// The font resolution GTK lays text out at, over 96: the desktop's
// gtk-xft-dpi times GDK_DPI_SCALE (KDE's 200 % sets 192 dpi, GDK_SCALE=2 and
// GDK_DPI_SCALE=0.5: text at 96 dpi on a screen of twice the pixels). 1 where
// GTK has none. Read once the toolkit is up.
double textScale();

// Follows GTK's font resolution while a window is open (a settings daemon
// reloads, the desktop's text scaling factor is set), until destroyed. GTK
// tells of a change first, then gives the new resolution to the widgets'
// text as it restyles them, the top level first, and lays them out at once:
// `changing` is called when it tells, to place the widgets before they are
// laid out, and `restyled` when it has restyled the top level, since text
// measured before has its old size.
class TextScaleWatch {
 public:
  TextScaleWatch(GtkWidget* topLevel, std::function<void()> changing, std::function<void()> restyled);
  ~TextScaleWatch();
  TextScaleWatch(const TextScaleWatch&) = delete;
  TextScaleWatch& operator=(const TextScaleWatch&) = delete;

 private:
  std::function<void()> changing_, restyled_;
  GdkScreen* screen_ = nullptr;
  GtkWidget* topLevel_ = nullptr;
  gulong resolutionHandler_ = 0, styleHandler_ = 0;
  bool changePending_ = false;
};

// A length of the window's layout at the given scale, rounded to whole
// logical pixels.
inline int scaled(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }
// A place is scaled by its edges, so that places that meet, or end at the
// client area's edge, still do when the scale rounds.
inline wxRect scaled(const wxRect& r, double scale) {
  const int left = scaled(r.x, scale), top = scaled(r.y, scale);
  return {left, top, scaled(r.x + r.width, scale) - left, scaled(r.y + r.height, scale) - top};
}

// The point size whose characters are `pixels` high (the em, as a Windows
// font's character height): fonts are sized in points at the toolkit's font
// resolution, which is 96 dpi times the text scale.
inline double pointsForPixels(int pixels, double scale) { return pixels * 72.0 / (96.0 * scale); }

}  // namespace sumwick
