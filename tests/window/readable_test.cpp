// The window reads whole: every caption, measured in the font and line pitch
// the toolkit draws it with, fits the room its control has on screen; the
// link label for short and long addresses; an edit box's selection shows
// only while the box has the focus.
#include <algorithm>

#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include "common/date_time.h"
#include "window/desktop_scale.h"
#include "window/generate_button.h"
#include "window/handlers.h"
#include "window/window_description.h"
#include "screen_pixels.h"
#include "window_fixture.h"

namespace sumwick::test {
namespace {

using Captions = WindowTest;

// What can be seen of a control: its place less what its parents' client
// areas (a group box's area, the window's) cut off.
wxRect visibleRect(wxWindow* w) {
  wxRect rect = w->GetScreenRect();
  for (wxWindow* p = w->GetParent(); p; p = p->GetParent())
    rect.Intersect(wxRect(p->ClientToScreen(wxPoint(0, 0)), p->GetClientSize()));
  return rect;
}

// The size the toolkit asks for to draw the control with its caption whole.
wxSize neededSize(wxWindow* w) {
  w->InvalidateBestSize();
  return w->GetBestSize();
}

void expectFits(wxWindow* w, wxSize needed) {
  const wxSize room = visibleRect(w).GetSize();
  EXPECT_LE(needed.x, room.x) << "needs " << needed.x << "x" << needed.y << ", has " << room.x << "x" << room.y;
  EXPECT_LE(needed.y, room.y) << "needs " << needed.x << "x" << needed.y << ", has " << room.x << "x" << room.y;
}

wxStaticBox* frameOf(wxWindow* groupArea) {
  for (wxWindow* child : groupArea->GetChildren())
    if (auto* frame = dynamic_cast<wxStaticBox*>(child)) return frame;
  return nullptr;
}

TEST_F(Captions, EveryCaptionFitsTheRoomItsControlHas) {
  for (const auto& c : mainWindowDescription().controls) {
    wxWindow* w = window->control(c.name);
    SCOPED_TRACE(utf8(c.name));
    switch (c.kind) {
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
      case ControlKind::Label: {
        wxString shown = w->GetLabel();
        shown.Replace("\n", "");  // wrapped, not shortened
        EXPECT_EQ(shown.utf8_string(), utf8(c.caption));
        wxSize needed = neededSize(w);
        // The label's trailing blanks draw nothing; at larger text they may
        // round out past its edge.
        if (c.kind == ControlKind::Label) needed.x = w->GetTextExtent(shown.Strip(wxString::trailing)).x;
        expectFits(w, needed);
        break;
      }
      case ControlKind::GroupBox:
        if (!c.caption.empty()) expectFits(frameOf(w), neededSize(frameOf(w)));
        break;
      case ControlKind::GenerateButton:
        expectFits(w, w->GetTextExtent(w->GetLabel()));
        break;
      case ControlKind::LinkLabel:
        EXPECT_EQ(w->GetLabel().utf8_string(), utf8("Brenlow软件：example.com"));
        expectFits(w, neededSize(w));
        break;
      default:
        break;
    }
  }
}

// A theme that animates its check boxes and radio buttons slowly, sizes
// included: after a change of the font resolution while the window is open
// their boxes would keep their old size for a minute.
class SlowlyAnimatedBoxes : public WindowTest {
 protected:
  void SetUp() override {
    if (!getenv("SUMWICK_TEST_LIVE_DPI")) GTEST_SKIP() << "needs a change of the font resolution while open";
    theme_ = gtk_css_provider_new();
    ASSERT_TRUE(gtk_css_provider_load_from_data(theme_, "check, radio { transition: 60s linear; }", -1, nullptr));
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(theme_),
                                              GTK_STYLE_PROVIDER_PRIORITY_THEME);
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    if (!theme_) return;
    gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(theme_));
    g_object_unref(theme_);
  }

 private:
  GtkCssProvider* theme_ = nullptr;
};

// The captions are fitted to the boxes' sizes at the new resolution, not to
// sizes the theme is still animating: as in a window opened at it.
TEST_F(SlowlyAnimatedBoxes, CaptionsFittedAsInAWindowOpenedAtTheNewResolution) {
  FakeWindowBackends otherBackends;
  wxWeakRef<MainWindow> opened = MainWindow::load(mainWindowDescription(), otherBackends.services());
  ASSERT_EQ(opened->scale(), window->scale());
  for (const auto& c : mainWindowDescription().controls) {
    if (c.kind != ControlKind::CheckBox && c.kind != ControlKind::RadioButton) continue;
    SCOPED_TRACE(utf8(c.name));
    EXPECT_EQ(window->control(c.name)->GetLabel().utf8_string(), opened->control(c.name)->GetLabel().utf8_string());
  }
  opened->Close();
  ASSERT_TRUE(waitFor([&] { return !opened; }));
}

// The clock pane at its widest (two digits in every field) and every hint.
TEST_F(Captions, StatusPanesHoldTheirWidestTexts) {
  std::vector<std::pair<int, std::string>> texts = {{kClockPane, dateTimeText({2026, 12, 28, 23, 58, 58})},
                                                    {kHintPane, " 不要让童年太累..."}};
  for (QuestionKind kind : kAllQuestionKinds) texts.emplace_back(kHintPane, std::string(kindHint(kind)));
  wxStatusBar* bar = window->statusBar();
  for (const auto& [pane, text] : texts) {
    SCOPED_TRACE(utf8(text));
    window->setStatusText(pane, text);
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(pane, field));
    field.Intersect(wxRect(bar->GetClientSize()));
    const wxSize extent = bar->GetTextExtent(bar->GetStatusText(pane));
    EXPECT_LE(extent.x, field.width);
    EXPECT_LE(extent.y, field.height);
  }
}

// The link label keeps its place while the caption fits it; a wider caption
// widens it into the free strip between the status bar's right end (392 at
// 96 dpi) and the client area's edge (551); an address too long for the
// strip is shortened in its middle. The longest address shown whole at
// 96 dpi is a boundary: at larger text the font's half-width letters round to
// whole pixels, and it may lose a letter.
TEST_F(Captions, LinkLabelShowsTheAddressWholeOrShortenedInTheMiddle) {
  struct Case {
    const char* address;
    const char* caption;  // empty: shortened
    bool boundary;
  };
  const Case cases[] = {
      {"https://www.example.com/", "Brenlow软件：example.com", false},
      {"http://bl.cn", "Brenlow软件：bl.cn", false},
      {"https://brenlow-ab.cn/", "Brenlow软件：brenlow-ab.cn", true},
      {"https://www.brenlow-software.example.com/schools/index.html", "", false},
  };
  for (auto [address, caption, boundary] : cases) {
    SCOPED_TRACE(address);
    closeWindow();
    window = MainWindow::load(mainWindowDescription(), services(address));
    alive = window;
    window->Show();
    ASSERT_TRUE(waitFor([&] { return window->IsShownOnScreen(); }));
    wxGenericHyperlinkCtrl* link = window->linkLabel();
    const wxString shown = link->GetLabel();
    const std::string whole = displayAddress(address);
    if (boundary && window->scale() != 1.0 && !shown.Contains(wxString::FromUTF8(whole))) caption = "";
    if (*caption) {
      EXPECT_EQ(shown.utf8_string(), utf8(caption));
    } else {
      const wxString prefix = wxString::FromUTF8(utf8("Brenlow软件：") + whole.substr(0, 4));
      EXPECT_TRUE(shown.StartsWith(prefix)) << shown;
      EXPECT_TRUE(shown.EndsWith(wxString::FromUTF8(whole.substr(whole.size() - 4)))) << shown;
      EXPECT_TRUE(shown.Contains(wxString::FromUTF8(utf8("…")))) << shown;
    }
    EXPECT_EQ(link->GetURL(), address);
    EXPECT_TRUE(link->HasFlag(wxHL_ALIGN_CENTRE));
    expectFits(link, neededSize(link));
    const double s = window->scale();
    const wxRect place = placeInClientArea(window, link);
    const wxRect described = scaled(wxRect(406, 268, 136, 17), s);
    if (link->GetTextExtent(shown).x <= described.width) {
      EXPECT_EQ(place, described);
    } else {
      EXPECT_GE(place.GetLeft(), scaled(392, s));
      EXPECT_LE(place.GetRight(), scaled(551, s) - 1);
      EXPECT_EQ(place.GetTop(), described.y);
      EXPECT_EQ(place.GetHeight(), described.height);
    }
  }
}

// Coloured pixels inside the edge of a black and white edit box: the
// highlight of a selection (the focus ring on the edge left aside).
int highlighted(const wxImage& image) {
  int count = 0;
  for (int y = 3; y < image.GetHeight() - 3; ++y)
    for (int x = 3; x < image.GetWidth() - 3; ++x) {
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      count += std::max({r, g, b}) - std::min({r, g, b}) > 80;
    }
  return count;
}

TEST_F(Captions, EditBoxShowsItsSelectionOnlyWhileFocused) {
  for (const char* name : {"编辑框1", "编辑框2"}) {
    SCOPED_TRACE(utf8(name));
    auto* edit = dynamic_cast<wxTextCtrl*>(window->control(name));
    edit->SetFocus();  // selects the whole text, as Tab does
    pump(150);
    ASSERT_EQ(edit->GetStringSelection(), edit->GetValue());
    EXPECT_GT(highlighted(screenPixels(edit->GetScreenRect())), 20);
    window->control("选择框1")->SetFocus();
    pump(150);
    EXPECT_EQ(highlighted(screenPixels(edit->GetScreenRect())), 0);
    EXPECT_EQ(edit->GetStringSelection(), edit->GetValue());  // hidden, not dropped
    edit->SetFocus();
    pump(150);
    EXPECT_GT(highlighted(screenPixels(edit->GetScreenRect())), 20);
  }
}

}  // namespace
}  // namespace sumwick::test
