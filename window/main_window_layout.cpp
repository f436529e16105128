// The main window's places, sizes, pixel fonts and fitted captions at its
// text scale: set as the window is made, and again whenever the desktop's
// font resolution changes while it is open.
#include "window/main_window.h"

#include <wx/fontenum.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>

#include "window/artwork.h"
#include "window/caption_fit.h"
#include "window/client_area.h"
#include "window/compact_style.h"
#include "window/generate_button.h"
#include "window/wx_text.h"

namespace sumwick {
namespace {

wxBitmap bannerBitmap(wxSize size) {
  RgbImage picture = decodeJpeg(bannerPictureData());
  if (picture.width == 0) return wxBitmap(size);
  wxImage image(picture.width, picture.height, picture.rgb.data(), true);
  return wxBitmap(image.Scale(size.x, size.y, wxIMAGE_QUALITY_BILINEAR));
}

wxStaticBox* frameOf(wxWindow* groupArea) {
  for (wxWindow* child : groupArea->GetChildren())
    if (auto* frame = dynamic_cast<wxStaticBox*>(child)) return frame;
  return nullptr;
}

}  // namespace

// The places in the description were laid out for a 12-px CJK font whose
// blanks and Latin letters are half as wide as a CJK character: only then
// do the blank runs of 标签1 end under the edit boxes laid over them. The
// installed CJK face has such a variant; without it the system font is kept.
wxFont MainWindow::scaledFont() const {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetFractionalPointSize(pointsForPixels(scaled(description_.fontHeight, scale_), scale_));
  const wxString halfWidthFace = "WenQuanYi Zen Hei Mono";
  if (wxFontEnumerator::IsValidFacename(halfWidthFace)) font.SetFaceName(halfWidthFace);
  return font;
}

void MainWindow::placeControls() {
  // The controls' own sizes too: the captions are fitted beside them.
  useCompactControlStyle(scale_);
  for (const auto& c : description_.controls) {
    wxWindow* w = control(c.name);
    if (!w) continue;
    const wxRect place = scaled(wxRect(c.left, c.top, c.width, c.height), scale_);
    w->SetSize(place);
    if (c.kind == ControlKind::GroupBox)
      if (wxStaticBox* frame = frameOf(w)) frame->SetSize(wxRect(place.GetSize()));
    if (c.kind == ControlKind::StatusBar) {
      const int widths[] = {scaled(description_.clockPaneWidth, scale_), scaled(description_.hintPaneWidth, scale_)};
      statusBar_->SetStatusWidths(2, widths);
    }
  }
  resizeClientArea(this, scaledClientSize());
}

void MainWindow::layOut() {
  placeControls();
  const wxFont font = scaledFont();
  const int characterHeight = scaled(description_.fontHeight, scale_);
  SetFont(font);
  client_->SetFont(font);
  for (const auto& c : description_.controls) {
    wxWindow* w = control(c.name);
    if (!w) continue;
    const wxRect place = scaled(wxRect(c.left, c.top, c.width, c.height), scale_);
    if (c.kind != ControlKind::GenerateButton) w->SetFont(font);
    switch (c.kind) {
      case ControlKind::PictureBox:
        if (auto* picture = static_cast<wxStaticBitmap*>(w);
            !picture->GetBitmap().IsOk() || picture->GetBitmap().GetSize() != place.GetSize())
          picture->SetBitmap(bannerBitmap(place.GetSize()));
        break;
      case ControlKind::GroupBox:
        if (wxStaticBox* frame = frameOf(w)) frame->SetFont(font);
        break;
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
        fitCaption(w, toWx(c.caption), place.GetSize(), characterHeight);
        break;
      case ControlKind::GenerateButton:
        button_->setFontPoints(pointsForPixels(scaled(description_.generateButtonFontHeight, scale_), scale_));
        break;
      case ControlKind::LinkLabel: {
        int stripLeft = c.left;  // the status bar's right end
        for (const auto& bar : description_.controls)
          if (bar.kind == ControlKind::StatusBar && bar.parent == c.parent) stripLeft = bar.left + bar.width;
        fitLinkCaption(link_, toWx(c.caption), toWx(displayAddress(services_.makerHomePage)), place,
                       scaled(stripLeft, scale_), scaled(description_.clientWidth, scale_));
        break;
      }
      default:
        break;
    }
  }
  laidOutScale_ = scale_;
}

}  // namespace sumwick
