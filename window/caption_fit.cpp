#include "window/caption_fit.h"

#include <algorithm>

#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/window.h>

#include <gtk/gtk.h>
#include "window/wx_text.h"

namespace sumwick {
namespace {

// A toolkit check box or radio button holds its caption in a GtkLabel.
GtkLabel* captionLabel(wxWindow* button) {
  GtkWidget* widget = button->GetHandle();
  GtkWidget* child = widget && GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
  return child && GTK_IS_LABEL(child) ? GTK_LABEL(child) : nullptr;
}

// Sets the lines of a check box's or radio button's caption `pitch` Pango
// units (1024ths of a logical pixel) apart; 0 gives them the font's own
// pitch again. False where Pango cannot set a line height.
bool setCaptionLinePitch(wxWindow* button, int pitch) {
  GtkLabel* label = captionLabel(button);
  if (!label) return false;
  if (pitch == 0) {
    gtk_label_set_attributes(label, nullptr);
    return true;
  }
#if PANGO_VERSION_CHECK(1, 50, 0)
  PangoAttrList* attributes = pango_attr_list_new();
  // Logical pixels: the label is laid out before the screen's scale is
  // applied.
  pango_attr_list_insert(attributes, pango_attr_line_height_new_absolute(pitch));
  gtk_label_set_attributes(label, attributes);
  pango_attr_list_unref(attributes);
  return true;
#else
  return false;
#endif
}

}  // namespace

void fitCaption(wxWindow* box, const wxString& caption, const wxSize& size, int characterHeight) {
  // From the whole caption at the font's own pitch: the box may have been
  // fitted at another text scale before.
  if (box->GetLabel() != caption) box->SetLabel(caption);
  setCaptionLinePitch(box, 0);
  const int textWidth = box->GetTextExtent(caption).x;
  box->InvalidateBestSize();  // the cached one is the size it was given
  const int available = size.x - (box->GetBestSize().x - textWidth);
  if (textWidth <= available || available <= 0) return;
  wxString wrapped, line;
  for (const auto& ch : caption) {
    if (!line.empty() && box->GetTextExtent(line + ch).x > available) {
      wrapped += line + "\n";
      line.clear();
    }
    line += ch;
  }
  box->SetLabel(wrapped + line);
  // Where the lines at the font's own pitch are taller than the box, set
  // them closer, down to the height of the characters (their pitch is a
  // third more than that).
  const int lines = static_cast<int>(wrapped.Freq('\n')) + 1;
  if (lines * box->GetCharHeight() <= size.y) return;
  // The lines' extent is rounded out to whole pixels, so at some font sizes
  // the even share of the box is a pixel too much: close up by eighths of a
  // pixel while the caption is taller than the box, but never further than
  // a pixel inside the characters' height (their ink stays apart).
  constexpr int kPixel = 1024, kStep = kPixel / 8;
  const int closest = (characterHeight - 1) * kPixel;
  for (int pitch = std::max(characterHeight * kPixel, size.y * kPixel / lines);; pitch -= kStep) {
    if (!setCaptionLinePitch(box, pitch)) return;
    box->InvalidateBestSize();
    if (box->GetBestSize().y <= size.y || pitch - kStep < closest) return;
  }
}

void fitLinkCaption(wxGenericHyperlinkCtrl* link, const wxString& maker, const wxString& address, wxRect place,
                    int stripLeft, int stripRight) {
  const int room = stripRight - stripLeft;
  wxString caption = maker + address;
  for (size_t kept = address.length(); link->GetTextExtent(caption).x > room && kept > 0;) {
    --kept;
    caption = maker + address.Left(kept - kept / 2) + toWx("…") + address.Right(kept / 2);
  }
  link->SetLabel(caption);
  const int width = std::min(std::max(place.width, link->GetTextExtent(caption).x), room);
  place.x = std::clamp(place.x + place.width / 2 - width / 2, stripLeft, stripRight - width);
  place.width = width;
  link->SetSize(place);
}

}  // namespace sumwick
