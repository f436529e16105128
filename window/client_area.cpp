#include "window/client_area.h"

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/toplevel.h>

namespace sumwick {
namespace {

void fix(wxTopLevelWindow* window, wxSize outer) {
  window->SetSizeHints(outer, outer);
  window->SetSize(outer);
}

void centre(wxTopLevelWindow* window) {
  // The whole screen, not the work area.
  const wxSize screen = wxGetDisplaySize(), outer = window->GetSize();
  window->Move((screen.x - outer.x) / 2, (screen.y - outer.y) / 2);
}

}  // namespace

wxSize realClientSize(const wxWindow* window) {
  // wx's widget of the client area (its own header's member).
  if (window->m_wxwindow) {
    GtkAllocation a{};
    gtk_widget_get_allocation(window->m_wxwindow, &a);
    if (a.width > 1 && a.height > 1) return {a.width, a.height};  // 1 × 1 until first laid out
  }
  return window->GetClientSize();
}

void keepClientArea(wxTopLevelWindow* window, wxSize client) {
  // The toolkit's guess of the decorations, right wherever it already knows
  // them; it keeps the client area when it learns them.
  window->SetClientSize(client);
  fix(window, window->GetSize());
  centre(window);
  // The decorations change as the window is first shown: the window manager
  // tells its frame once it has framed the window, and the outer size grows.
  window->Bind(wxEVT_SIZE, [window, decorations = window->GetSize() - window->GetClientSize()](wxSizeEvent& event) mutable {
    event.Skip();
    const wxSize now = window->GetSize() - window->GetClientSize();
    if (window->IsIconized() || now == decorations) return;
    decorations = now;
    centre(window);
  });
}

void resizeClientArea(wxTopLevelWindow* window, wxSize client) {
  window->SetSizeHints(wxDefaultSize, wxDefaultSize);
  window->SetClientSize(client);
  fix(window, window->GetSize());
}

}  // namespace sumwick
