#include "window/caption_fit.h"

#include <algorithm>

#include <wx/dcclient.h>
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

constexpr int kPixel = PANGO_SCALE, kStep = kPixel / 8;

// How a caption's characters are set: its lines `pitch` Pango units (1024ths
// of a logical pixel; the label is laid out before the screen's scale is
// applied) apart, 0 for the font's own pitch, and `spacing` units between
// its characters, negative to close them up.
PangoAttrList* captionAttributes(int pitch, int spacing) {
  PangoAttrList* attributes = pango_attr_list_new();
  if (pitch != 0) pango_attr_list_insert(attributes, pango_attr_line_height_new_absolute(pitch));
  if (spacing != 0) pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(spacing));
  return attributes;
}

void setCaptionAttributes(GtkLabel* label, int pitch, int spacing) {
  PangoAttrList* attributes = captionAttributes(pitch, spacing);
  gtk_label_set_attributes(label, attributes);
  pango_attr_list_unref(attributes);
}

// The width of `text` as the caption's label lays it out: wx measures text
// its own way, a pixel or two apart from GTK's at some text scales.
int labelWidth(GtkLabel* label, const wxString& text, int spacing = 0) {
  PangoLayout* layout = gtk_widget_create_pango_layout(GTK_WIDGET(label), text.utf8_str());
  PangoAttrList* attributes = captionAttributes(0, spacing);
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
  int width = 0;
  pango_layout_get_size(layout, &width, nullptr);
  g_object_unref(layout);
  return PANGO_PIXELS_CEIL(width);
}

int bestHeight(wxWindow* box) {
  box->InvalidateBestSize();
  return box->GetBestSize().y;
}

}  // namespace

void fitCaption(wxWindow* box, const wxString& caption, const wxSize& size, int characterHeight) {
  // From the whole caption at the font's own pitch: the box may have been
  // fitted at another text scale before.
  if (box->GetLabel() != caption) box->SetLabel(caption);
  GtkLabel* label = captionLabel(box);
  if (!label) return;
  setCaptionAttributes(label, 0, 0);
  const int textWidth = labelWidth(label, caption);
  box->InvalidateBestSize();  // the cached one is the size it was given
  const int available = size.x - (box->GetBestSize().x - textWidth);
  int lines = 1;
  int spacing = 0;
  if (textWidth > available && available > 0) {
    // Characters are set on whole pixels, so at some text scales a caption
    // comes out a pixel or two wider than its room: close its characters up
    // by up to an eighth of a pixel each before breaking it into lines.
    int width = textWidth;
    while (width > available && spacing > -kStep) width = labelWidth(label, caption, spacing -= kStep / 8);
    if (width > available) {
      spacing = 0;
      wxString wrapped, line;
      for (const auto& ch : caption) {
        if (!line.empty() && labelWidth(label, line + ch) > available) {
          wrapped += line + "\n";
          line.clear();
        }
        line += ch;
      }
      box->SetLabel(wrapped + line);
      lines = static_cast<int>(wrapped.Freq('\n')) + 1;
    }
  }
  setCaptionAttributes(label, 0, spacing);
  if (bestHeight(box) <= size.y) return;
  // Where the lines at the font's own pitch are taller than the box, set
  // them closer, down to the height of the characters (their pitch is a
  // third more than that). Each line's extent is rounded out to whole
  // pixels, so the pitch asked for is not the pitch drawn: close up by
  // eighths of a pixel while the caption is taller than the box, but never
  // so far that the lines drawn come closer than a pixel inside the
  // characters' height (their ink stays apart).
  const int closest = lines * (characterHeight - 1);
  for (int pitch = std::max(characterHeight * kPixel, size.y * kPixel / lines); pitch > kStep; pitch -= kStep) {
    setCaptionAttributes(label, pitch, spacing);
    const int height = bestHeight(box);
    if (height < closest) {
      setCaptionAttributes(label, pitch + kStep, spacing);
      return;
    }
    if (height <= size.y) return;
  }
}

void fitLinkCaption(wxGenericHyperlinkCtrl* link, const wxString& maker, const wxString& address, wxRect place,
                    int stripLeft, int stripRight) {
  const int room = stripRight - stripLeft;
  // Measured as the label draws it, on its own device context: the
  // window's own measure sets characters on other widths at some sizes.
  wxClientDC dc(link);
  dc.SetFont(link->GetFont());
  wxString caption = maker + address;
  for (size_t kept = address.length(); dc.GetTextExtent(caption).x > room && kept > 0;) {
    --kept;
    caption = maker + address.Left(kept - kept / 2) + toWx("…") + address.Right(kept / 2);
  }
  link->SetLabel(caption);
  const int width = std::min(std::max(place.width, dc.GetTextExtent(caption).x), room);
  place.x = std::clamp(place.x + place.width / 2 - width / 2, stripLeft, stripRight - width);
  place.width = width;
  link->SetSize(place);
}

}  // namespace sumwick
