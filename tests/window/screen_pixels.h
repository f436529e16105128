// What the display shows, read back from the X server: the pixels a user
// sees after the toolkit has drawn them, and where a window really lies.
#pragma once
#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;

namespace sumwick::test {

wxImage screenPixels(const wxRect& screenRect);

// Where a top-level window lies as the X server has it, in the screen's own
// pixels (twice the logical ones at GDK_SCALE=2): its client area, the
// frame a window manager draws around it (its visible part, as the window
// manager tells it; the client area alone without one), and the screen.
struct WindowOnScreen {
  wxRect client;
  wxRect outer;
  wxSize screen;
};
WindowOnScreen windowOnScreen(wxWindow* topLevel);

// Whether a window manager runs on the display.
bool windowManagerRuns();

}  // namespace sumwick::test
