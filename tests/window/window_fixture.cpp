/*
 * Runs a real main window under test: helpers turn the wx event loop for a set time or until a
 * condition holds, work out where controls belong, and drive mouse and keys through
 * wxUIActionSimulator. SetUp clears the fake opener's log and environment, loads and shows the
 * window, and waits until it is on screen with a focused widget. With SUMWICK_TEST_LIVE_DPI it
 * first sets FROM dpi, then records the frame's corner, switches to TO and waits for the window to
 * rescale. TearDown and closeWindow act only while the weak reference still points at the window.
 */
#include "window_fixture.h"

#include <signal.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "window/client_area.h"
#include "window/desktop_scale.h"
#include "window/window_description.h"
#include "screen_pixels.h"

namespace sumwick::test {

void pump(int ms) {
  const wxLongLong end = wxGetLocalTimeMillis() + ms;
  // A do-while, so the loop yields at least once even when ms is 0.
  do {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  } while (wxGetLocalTimeMillis() < end);
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
  const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
  // The deadline is checked only after the condition fails, so the condition is always tried at
  // least once, even with a zero timeout.
  while (!condition()) {
    if (wxGetLocalTimeMillis() > end) return false;
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
  return true;
}

wxRect expectedPlace(const ControlDescription& c, double scale) {
  wxRect rect = scaled(wxRect(c.left, c.top, c.width, c.height), scale);
  // Walks the parent chain by name, adding each ancestor's scaled left and top. For example, a
  // parent at 20,30 at scale 1.5 moves the rect by 30,45.
  for (std::string_view parent = c.parent; !parent.empty();) {
    for (const auto& p : mainWindowDescription().controls)
      if (p.name == parent) {
        rect.Offset(scaled(p.left, scale), scaled(p.top, scale));
        parent = p.parent;
        break;
      }
  }
  return rect;
}

bool framedAndCentred(wxWindow* window) {
  const WindowOnScreen seen = windowOnScreen(window);
  if (windowManagerRuns() && seen.outer == seen.client) return false;  // not framed yet
  // Centred in logical pixels, as the program places it.
  const int pixels = static_cast<int>(window->GetContentScaleFactor());
  // Integer division in logical pixels. For example, a 1920-wide screen and a 557-wide frame at
  // factor 1 expect x = (1920 - 557) / 2 = 681.
  const wxSize screen = seen.screen / pixels, frame = seen.outer.GetSize() / pixels;
  return seen.outer.GetPosition() == wxPoint((screen.x - frame.x) / 2, (screen.y - frame.y) / 2) * pixels;
}

wxRect placeInClientArea(wxWindow* window, wxWindow* widget) {
  // Summed up the parents rather than from screen places: a Wayland
  // compositor tells no program where its windows are.
  wxPoint at;
  // Stops before the window itself, so only positions inside its client area are summed.
  for (wxWindow* w = widget; w && w != window; w = w->GetParent()) at += w->GetPosition();
  return {at, widget->GetSize()};
}

bool setDisplayDpi(int dpi) {
  const char* settings = getenv("SUMWICK_TEST_XSETTINGS");
  const char* daemon = getenv("SUMWICK_TEST_XSETTINGSD");
  if (!settings || !daemon) return false;
  // Xft/DPI is written in 1024ths of a dot per inch, so 96 dpi becomes 98304.
  std::ofstream(settings, std::ios::trunc) << "Xft/DPI " << dpi * 1024 << "\n";
  return kill(std::atoi(daemon), SIGHUP) == 0;  // it reads the file again
}

std::string openerLog() {
  std::ifstream in(getenv("SW_OPENER_LOG"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void clearOpenerLog() { std::ofstream(getenv("SW_OPENER_LOG"), std::ios::trunc); }

void WindowTest::SetUp() {
  clearOpenerLog();
  setenv("SW_OPENER_STATUS", "0", 1);
  unsetenv("SW_HTML_ENTRY");
  registry.value.clear();  // no Word: a passing click ends at the missing-Word message
  int from = 0, to = 0;
  if (const char* live = getenv("SUMWICK_TEST_LIVE_DPI")) {
    if (std::sscanf(live, "%d,%d", &from, &to) != 2 || !setDisplayDpi(from))
      GTEST_SKIP() << "no XSETTINGS daemon to change the font resolution with";
    // The text scale must reach FROM/96 before the window loads, for example 144 dpi giving 1.5.
    ASSERT_TRUE(waitFor([&] { return textScale() == from / 96.0; }));
  }
  window = MainWindow::load(mainWindowDescription(), services());
  alive = window;
  window->Show();
  ASSERT_TRUE(waitFor([&] { return window->IsShownOnScreen() && focused() != nullptr; }));
  pump(100);
  if (to == 0) return;
  ASSERT_EQ(window->scale(), from / 96.0);
  ASSERT_TRUE(waitFor([&] { return framedAndCentred(window); }));
  // Taken before the change, so tests can compare the frame's place afterwards.
  placeBeforeChange = windowOnScreen(window).outer.GetPosition();
  ASSERT_TRUE(setDisplayDpi(to));
  ASSERT_TRUE(waitFor([&] {
    return window->scale() == to / 96.0 && realClientSize(window) == window->scaledClientSize();
  })) << "the window stayed at " << window->scale() << " times 96 dpi";
  pump(100);
}

void WindowTest::TearDown() {
  if (alive) closeWindow();
}

void WindowTest::closeWindow() {
  // The weak reference becomes null once the window is destroyed, which is what the wait below
  // watches.
  if (!alive) return;
  window->Close();
  ASSERT_TRUE(waitFor([&] { return !alive; }));
}

void WindowTest::moveTo(wxWindow* widget) {
  // The centre of what is visible of the control inside the window.
  wxRect rect = widget->GetScreenRect();
  // Each ancestor's screen rect clips the control's rect, so the pointer lands on a part that is
  // visible.
  for (wxWindow* p = widget->GetParent(); p; p = p->GetParent()) rect.Intersect(p->GetScreenRect());
  wxUIActionSimulator sim;
  sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
  pump(60);
}

void WindowTest::clickAt(wxWindow* widget) {
  moveTo(widget);
  wxUIActionSimulator sim;
  sim.MouseClick();
  pump(80);
}

void WindowTest::click(std::string_view name) {
  wxWindow* widget = window->control(name);
  ASSERT_NE(widget, nullptr) << utf8(name);
  clickAt(widget);
}

void WindowTest::key(int keyCode, int modifiers) {
  wxUIActionSimulator sim;
  sim.Char(keyCode, modifiers);
  pump(60);
}

wxWindow* WindowTest::focused() const { return wxWindow::FindFocus(); }

std::string WindowTest::focusedName() const {
  wxWindow* f = focused();
  for (const auto& c : mainWindowDescription().controls)
    if (f && window->control(c.name) == f) return std::string(c.name);
  return {};
}

}  // namespace sumwick::test
