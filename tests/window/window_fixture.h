// A real main window on the test display, with fake backends, and helpers
// that click, type and wait through the display server like a user.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include "common/texts.h"
#include "generation/program_state.h"
#include "harness/fake_office.h"
#include "harness/fakes.h"
#include "platform/desktop.h"
#include "window/main_window.h"
#include "window/window_description.h"

namespace sumwick::test {

inline std::string utf8(std::string_view gbk) { return gbkToUtf8(gbk); }

// Runs the event loop for a while, or until the condition holds.
void pump(int ms);
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 3000);

// Where a control of the description belongs in the client area at the
// window's text scale: its own place plus its parents', each scaled.
wxRect expectedPlace(const ControlDescription& c, double scale);
// Whether the window lies centred on the screen as the X server has it,
// once a window manager, if one runs, has framed it.
bool framedAndCentred(wxWindow* window);
// Where a widget really is in the window's client area.
wxRect placeInClientArea(wxWindow* window, wxWindow* widget);

// The display's font resolution, set through its XSETTINGS daemon as a
// desktop's settings daemon sets it (see on_own_display.sh); false where the
// display has none.
bool setDisplayDpi(int dpi);

// The fake opener and .htm handler on PATH write their arguments here.
std::string openerLog();
void clearOpenerLog();

// The window's backends as fakes, and the services the window gets of them.
struct FakeWindowBackends {
  WindowServices services(std::string makerHomePage = "https://www.example.com/") {
    return {state, clock, registry, templates, office, desktop, std::move(makerHomePage)};
  }

  // Declared first, destroyed last: the state still holds references into it.
  fake::Office office;
  ProgramState state;
  fake::FixedClock clock;
  fake::FixedRegistry registry;
  fake::Templates templates;
  PosixDesktop desktop;
};

// Each window of a WindowTest opens at the display's font resolution. With
// SUMWICK_TEST_LIVE_DPI=FROM,TO it opens at FROM dpi, and the resolution
// changes to TO while it is open: the tests then see the window after the
// change.
class WindowTest : public ::testing::Test, protected FakeWindowBackends {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Left click at the centre of the control's visible part.
  void click(std::string_view name);
  void clickAt(wxWindow* widget);
  void moveTo(wxWindow* widget);
  void key(int keyCode, int modifiers = 0);
  wxWindow* focused() const;
  // Name of the control that has the focus ("" when none of ours).
  std::string focusedName() const;
  // Closes the window and waits until it is gone.
  void closeWindow();

  MainWindow* window = nullptr;
  wxWeakRef<MainWindow> alive;
  // With a change while open: the frame's top left corner on the screen
  // before it.
  std::optional<wxPoint> placeBeforeChange;
};

// A message box of the generate command: checks its text, title and style,
// and answers OK.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog> {
 public:
  ExpectMessage(std::string text, std::string title) : text_(std::move(text)), title_(std::move(title)) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    EXPECT_EQ(dialog->GetMessage().utf8_string(), utf8(text_));
    EXPECT_EQ(dialog->GetCaption().utf8_string(), utf8(title_));
    const long style = dialog->GetMessageDialogStyle();
    EXPECT_TRUE(style & wxICON_NONE);
    EXPECT_FALSE(style & (wxCANCEL | wxYES_NO | wxICON_ERROR | wxICON_WARNING | wxICON_INFORMATION));
    ++shown;
    return wxID_OK;
  }

 public:
  mutable int shown = 0;

 private:
  std::string text_, title_;
};

}  // namespace sumwick::test
