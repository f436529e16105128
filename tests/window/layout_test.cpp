// What the window shows before any handler runs: initial states, places,
// frame, banner and icon.
#include <cstdlib>

#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window/client_area.h"
#include "window/desktop_scale.h"
#include "window/generate_button.h"
#include "window/window_description.h"
#include "screen_pixels.h"
#include "window_fixture.h"

namespace sumwick::test {
namespace {

using Layout = WindowTest;

TEST_F(Layout, StartsWithTheDefaultsCheckedAndEverythingEnabled) {
  for (const auto& c : mainWindowDescription().controls) {
    wxWindow* w = window->control(c.name);
    if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton) {
      const bool expected = c.name == "选择框1" || c.name == "单选框1" || c.name == "单选框4";
      EXPECT_EQ(window->isChecked(c.name), expected) << utf8(c.name);
    }
    if (w) {
      EXPECT_TRUE(w->IsEnabled()) << utf8(c.name);
      EXPECT_TRUE(w->IsShown()) << utf8(c.name);
    }
  }
  EXPECT_EQ(window->text("编辑框1"), "1");
  EXPECT_EQ(window->text("编辑框2"), "100");
  EXPECT_EQ(window->text("编辑框3"), "2");
  EXPECT_EQ(window->text("编辑框19"), "");
  EXPECT_EQ(window->statusText(0), "");
  EXPECT_EQ(window->statusText(1), " 不要让童年太累...");
  EXPECT_EQ(focusedName(), "编辑框1");
  EXPECT_EQ(window->GetTitle().utf8_string(), utf8("Velmora系列软件之 --- Sumwick V1.8"));
}

// The client area is 551 × 286 at 96 dpi whatever the desktop draws around
// it; the outer size follows from the frame. What the X server shows is
// checked against the window manager's frame and, where the test names it
// (SUMWICK_TEST_WINDOW_PIXELS=WxH), the client area's size in the screen's
// pixels. A window whose text scale changed while it was open stays where
// it was.
TEST_F(Layout, FixedClientAreaCentredOnTheWholeScreen) {
  if (placeBeforeChange) {
    EXPECT_EQ(windowOnScreen(window).outer.GetPosition(), *placeBeforeChange);
  } else {
    // A window manager's frame comes a moment after the window is shown.
    EXPECT_TRUE(waitFor([&] { return framedAndCentred(window); }));
  }
  const WindowOnScreen seen = windowOnScreen(window);
  SCOPED_TRACE(wxString::Format("frame %dx%d at %d,%d", seen.outer.width, seen.outer.height, seen.outer.x,
                                seen.outer.y).utf8_string());
  const double s = window->scale();
  const wxSize client(scaled(551, s), scaled(286, s));
  EXPECT_EQ(window->scaledClientSize(), client);
  EXPECT_EQ(realClientSize(window), client);
  const int pixels = static_cast<int>(window->GetContentScaleFactor());
  EXPECT_EQ(seen.client.GetSize(), client * pixels);
  if (const char* expected = std::getenv("SUMWICK_TEST_WINDOW_PIXELS")) {
    EXPECT_EQ(wxString::Format("%dx%d", seen.client.width, seen.client.height).utf8_string(), expected);
  }
  EXPECT_TRUE(window->HasFlag(wxMINIMIZE_BOX));
  EXPECT_TRUE(window->HasFlag(wxCLOSE_BOX));
  EXPECT_FALSE(window->HasFlag(wxMAXIMIZE_BOX));
  EXPECT_FALSE(window->HasFlag(wxRESIZE_BORDER));
  const wxSize outer = window->GetSize();
  window->SetSize(700, 400);
  pump(50);
  EXPECT_EQ(window->GetSize(), outer);
  EXPECT_EQ(realClientSize(window), client);
  EXPECT_EQ(windowOnScreen(window).outer, seen.outer);
  EXPECT_TRUE(window->GetIcons().GetIconCount() >= 4);
}

TEST_F(Layout, EveryControlSitsAtItsPlaceInTheClientArea) {
  int checked = 0;
  for (const auto& c : mainWindowDescription().controls) {
    wxWindow* w = window->control(c.name);
    if (!w) continue;
    const wxRect actual = placeInClientArea(window, w);
    const wxRect expected = expectedPlace(c, window->scale());
    if (c.kind == ControlKind::LinkLabel) {
      // Widened about its own centre to show its caption whole.
      EXPECT_EQ(actual.GetTop(), expected.GetTop());
      EXPECT_EQ(actual.GetHeight(), expected.GetHeight());
      EXPECT_GE(actual.GetWidth(), expected.GetWidth());
      // Or moved in from the client area's right edge, as far as it must.
      if (actual.GetRight() + 1 == window->scaledClientSize().x)
        EXPECT_LE(actual.GetLeft() + actual.GetWidth() / 2, expected.GetLeft() + expected.GetWidth() / 2);
      else
        EXPECT_NEAR(actual.GetLeft() + actual.GetWidth() / 2, expected.GetLeft() + expected.GetWidth() / 2, 1);
    } else {
      EXPECT_EQ(actual, expected) << utf8(c.name);
    }
    ++checked;
  }
  EXPECT_EQ(checked, 30);  // all but the timer and the two Word objects
}

TEST_F(Layout, StatusPanesEndAt188And358AndTheScratchBoxIsOutOfSight) {
  const double s = window->scale();
  wxRect clock, hint;
  ASSERT_TRUE(window->statusBar()->GetFieldRect(0, clock));
  ASSERT_TRUE(window->statusBar()->GetFieldRect(1, hint));
  EXPECT_NEAR(clock.GetRight() + 1, scaled(188, s), 3);
  EXPECT_NEAR(hint.GetRight() + 1, scaled(358, s), 3);
  EXPECT_EQ(window->statusBar()->GetStatusStyle(0), wxSB_SUNKEN);
  // Not one pixel of the scratch box lies in the client area: it starts
  // beyond the area's right edge.
  wxRect visible = window->control("编辑框19")->GetScreenRect();
  visible.Intersect(wxRect(window->ClientToScreen(wxPoint(0, 0)), realClientSize(window)));
  EXPECT_TRUE(visible.IsEmpty()) << visible.GetWidth() << "x" << visible.GetHeight();
}

TEST_F(Layout, BannerIsTheWholePictureStretchedTo566By100) {
  auto* picture = dynamic_cast<wxStaticBitmap*>(window->control("图片框1"));
  ASSERT_NE(picture, nullptr);
  const wxBitmap bitmap = picture->GetBitmap();
  EXPECT_EQ(bitmap.GetSize(), scaled(wxRect(-13, -7, 566, 100), window->scale()).GetSize());
  // White ground at the corners, dark strokes of the first character
  // somewhere in the left quarter.
  const wxImage image = bitmap.ConvertToImage().Scale(566, 100);
  EXPECT_GT(image.GetRed(0, 0), 240);
  EXPECT_GT(image.GetBlue(565, 99), 240);
  int dark = 0;
  for (int x = 0; x < 140; ++x)
    for (int y = 0; y < 100; ++y) dark += image.GetRed(x, y) < 60;
  EXPECT_GT(dark, 300);
}

TEST_F(Layout, EditBoxesAreWhiteOnBlackAndTheScratchBoxIsPlain) {
  for (const char* name : {"编辑框1", "编辑框2", "编辑框3"}) {
    wxWindow* w = window->control(name);
    EXPECT_EQ(w->GetBackgroundColour(), *wxBLACK) << utf8(name);
    EXPECT_EQ(w->GetForegroundColour(), *wxWHITE) << utf8(name);
    EXPECT_TRUE(w->HasFlag(wxTE_CENTRE)) << utf8(name);
  }
  EXPECT_FALSE(window->control("编辑框19")->HasFlag(wxTE_CENTRE));
}

TEST_F(Layout, GenerateButtonLightensUnderThePointerAndShowsItsTip) {
  GenerateButton* button = window->generateButton();
  EXPECT_EQ(button->look(), GenerateButton::Look::Rest);
  EXPECT_EQ(button->GetToolTipText().utf8_string(),
            utf8("汇聚全国各大院校百万数学题库，随机抽取，生成每篇作业题目皆不相同！"));
  EXPECT_TRUE(button->GetCursor().IsOk());
  EXPECT_TRUE(button->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
  moveTo(button);
  EXPECT_TRUE(waitFor([&] { return button->look() == GenerateButton::Look::Hover; }));
  moveTo(window->control("选择框2"));
  EXPECT_TRUE(waitFor([&] { return button->look() == GenerateButton::Look::Rest; }));
}

}  // namespace
}  // namespace sumwick::test
