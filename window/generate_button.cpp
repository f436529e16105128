/*
 * A push button drawn entirely by the program. Mouse and key events change two flags, `hover_` for
 * the pointer being over it and `held_` for a press in progress, and call Refresh; paint() turns
 * the flags into a Look through look() and draws the face, the edges and the caption from the
 * current system colours. A press captures the mouse so that the release comes back here even off
 * the button. The handler given to onClick runs on a release over the button or on a plain Space.
 */
#include "window/generate_button.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "window/wx_text.h"

namespace sumwick {

GenerateButton::GenerateButton(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, wxID_ANY, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE) {
  SetLabel(caption);
  // paint() fills the whole client area itself, so no separate background erase runs before it;
  // this style is what wxAutoBufferedPaintDC works with.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetCursor(wxCursor(wxCURSOR_HAND));
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
  Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) { hover_ = true; Refresh(); });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { hover_ = false; Refresh(); });
  Bind(wxEVT_LEFT_DOWN, &GenerateButton::leftDown, this);
  // A double click's second press arrives as a double-click event instead of a press, so binding
  // it here lets each of two quick clicks press the button.
  Bind(wxEVT_LEFT_DCLICK, &GenerateButton::leftDown, this);
  Bind(wxEVT_LEFT_UP, &GenerateButton::leftUp, this);
  // Once the capture is lost no release arrives here, so the press ends without a click.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { held_ = false; Refresh(); });
  Bind(wxEVT_CHAR, &GenerateButton::keyChar, this);
}

void GenerateButton::setFontPoints(double points) {
  // The font matcher falls back to the installed CJK face where 宋体 itself
  // is missing.
  SetFont(wxFont(wxFontInfo(points).Bold().FaceName(toWx("宋体")).Encoding(wxFONTENCODING_GB2312)));
  Refresh();
}

GenerateButton::Look GenerateButton::look() const {
  // A press dragged off the button (held_ set, hover_ clear) shows the raised Hover look, not
  // Pressed.
  if (held_ && hover_) return Look::Pressed;
  return hover_ || held_ ? Look::Hover : Look::Rest;
}

void GenerateButton::paint() {
  wxAutoBufferedPaintDC dc(this);
  const wxRect area(GetClientSize());
  // The system colours are taken afresh each time, so a theme change shows.
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const Look now = look();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(now == Look::Rest ? face : face.ChangeLightness(115)));
  dc.DrawRectangle(area);
  if (now != Look::Rest) {
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour& topLeft = now == Look::Pressed ? dark : light;
    const wxColour& bottomRight = now == Look::Pressed ? light : dark;
    // GetRight and GetBottom are the last pixel column and row (79 for a width of 80), so the
    // edges lie on the outermost pixels.
    const int r = area.GetRight(), b = area.GetBottom();
    dc.SetPen(wxPen(topLeft));
    dc.DrawLine(0, 0, r, 0);
    dc.DrawLine(0, 0, 0, b);
    dc.SetPen(wxPen(bottomRight));
    // DrawLine leaves out its end point, so the bottom edge runs to r + 1 to reach the corner
    // pixel: pixels 0 to 79 for a width of 80.
    dc.DrawLine(0, b, r + 1, b);
    dc.DrawLine(r, 0, r, b);
  }
  dc.SetFont(GetFont());
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  wxRect text = area;
  if (now == Look::Pressed) text.Offset(1, 1);
  dc.DrawLabel(GetLabel(), text, wxALIGN_CENTRE);
}

void GenerateButton::leftDown(wxMouseEvent&) {
  SetFocus();
  held_ = true;
  // Capture is taken only when it is not already held, so the one ReleaseMouse in leftUp matches
  // it.
  if (!HasCapture()) CaptureMouse();
  Refresh();
}

void GenerateButton::leftUp(wxMouseEvent& event) {
  // A press that began elsewhere and is released over this button does nothing.
  if (!held_) return;
  held_ = false;
  if (HasCapture()) ReleaseMouse();
  // The pointer may have left during the press, so hover_ is taken again from where the button was
  // released.
  hover_ = wxRect(GetClientSize()).Contains(event.GetPosition());
  Refresh();
  // Releasing off the button cancels the press.
  if (hover_) click();
}

void GenerateButton::keyChar(wxKeyEvent& event) {
  // Space presses the button as on any push button; Enter does not.
  if (event.GetKeyCode() == WXK_SPACE && !event.HasAnyModifiers()) click();
  else event.Skip();
}

void GenerateButton::click() {
  // Without a handler from onClick a click does nothing.
  if (clicked_) clicked_();
}

}  // namespace sumwick
