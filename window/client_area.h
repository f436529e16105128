// A top-level window whose client area keeps one exact size, whatever the
// desktop draws around it: nothing (no window manager), a window manager's
// frame (its extents known only once the window is mapped), or the
// toolkit's own title bar and shadows (client-side decorations, Wayland).
// The outer size follows from what the desktop gives; it is fixed, and the
// window is centred on the whole screen wherever the desktop lets a program
// place its windows.
#pragma once
#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

namespace sumwick {

// Sizes, fixes and centres the window; call before it is shown. It is
// centred again when the desktop's decorations become known or change.
void keepClientArea(wxTopLevelWindow* window, wxSize client);

// Gives the window a new client area, fixed again, where it stands: its
// top left corner stays.
void resizeClientArea(wxTopLevelWindow* window, wxSize client);

// The area the toolkit really gives the window's children, in logical
// pixels; the toolkit's idea of the client size where it cannot be read.
wxSize realClientSize(const wxWindow* window);

}  // namespace sumwick
