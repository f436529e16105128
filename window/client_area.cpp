#include "window/client_area.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace sumwick {
namespace {

void fixAndCentre(wxTopLevelWindow* window, wxSize outer) {
  window->SetSizeHints(outer, outer);
  window->SetSize(outer);
  // The whole screen, not the work area.
  const wxSize screen = wxGetDisplaySize();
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
  // them; the sizes it really lays out correct it.
  window->SetClientSize(client);
  fixAndCentre(window, window->GetSize());
  window->Bind(wxEVT_SIZE, [window, client, centredFor = window->GetSize()](wxSizeEvent& event) mutable {
    event.Skip();
    if (window->IsIconized()) return;
    const wxSize real = realClientSize(window);
    // The outer size changes only when the decorations do, which happens
    // as the window is first shown: the window manager tells its frame once
    // it has framed the window.
    const wxSize outer = real == client ? window->GetSize() : window->GetSize() + client - real;
    if (outer == centredFor) return;
    centredFor = outer;
    fixAndCentre(window, outer);
  });
}

}  // namespace sumwick
