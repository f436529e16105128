// The run state, the generate button and the exit action, and the link label.
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>

#include "window/generate_button.h"
#include "window_fixture.h"

namespace sumwick::test {
namespace {

using RunState = WindowTest;
using LinkLabel = WindowTest;

// The message texts the tests expect: the first for a click with no question kind chosen, the
// second for a click when Word cannot be found.
const char kNoKind[] = "没有选择要生成的加、减、乘、除、分数、连续加减法题库！";
const char kNoWord[] = "电 脑 没 有 安 装 WORD 软 件.";

// Loading the window fires its created event, which seeds the generator with the fake clock's
// ticks and leaves the started flag at 0.
TEST_F(RunState, CreatedEventSeedsFromUptimeAndClearsTheFlag) {
  // SetUp loaded the window with the fake uptime.
  EXPECT_EQ(state.random.state(), clock.ticks);
  EXPECT_EQ(state.generationStarted, 0);
  EXPECT_GE(clock.uptimeReads, 1);
}

TEST_F(RunState, RefusedClickShowsTheFirstFailedCheckAndLeavesTheFlag) {
  // Clicking this box leaves no kind chosen, so the first check refuses the click; the flag stays
  // 0, 编辑框19 stays empty, and the opener is not run at close.
  click("选择框1");  // no kind chosen
  wxTEST_DIALOG(click("超级按钮1"), ExpectMessage(kNoKind, "提示： "));
  EXPECT_EQ(state.generationStarted, 0);
  EXPECT_EQ(window->text("编辑框19"), "");
  closeWindow();
  EXPECT_EQ(openerLog(), "");
}

TEST_F(RunState, NoClickAtAllStartsNothingAtExit) {
  closeWindow();
  EXPECT_EQ(openerLog(), "");
}

// Each click passes the checks and sets the flag to 1 before finding Word missing. The flag is
// never cleared, and the exit command runs only when the window closes, once however many clicks
// set the flag.
TEST_F(RunState, PassingClicksStartTheExitCommandOnceWhenWordIsMissing) {
  wxTEST_DIALOG(click("超级按钮1"), ExpectMessage(kNoWord, "无法打开表格："));
  EXPECT_EQ(state.generationStarted, 1);
  wxTEST_DIALOG(click("超级按钮1"), ExpectMessage(kNoWord, "无法打开表格："));
  // A later refused click does not clear it.
  click("选择框1");
  wxTEST_DIALOG(click("超级按钮1"), ExpectMessage(kNoKind, "提示： "));
  EXPECT_EQ(state.generationStarted, 1);
  EXPECT_EQ(openerLog(), "");  // nothing before the window closes
  closeWindow();
  EXPECT_EQ(openerLog(), "xdg-open https://www.example.com/\n");
}

TEST_F(RunState, ClosingDoesNotWaitForTheBrowser) {
  state.generationStarted = 1;
  // The fake opener is told to take 5 s; closing in under 3000 ms shows the command is started
  // without waiting for it. The variable is unset again so that later tests get an opener without
  // the delay.
  setenv("SW_OPENER_DELAY", "5", 1);
  const wxLongLong start = wxGetLocalTimeMillis();
  closeWindow();
  const wxLongLong took = wxGetLocalTimeMillis() - start;
  unsetenv("SW_OPENER_DELAY");
  EXPECT_EQ(openerLog(), "xdg-open https://www.example.com/\n");
  EXPECT_LT(took.GetValue(), 3000);
}

TEST_F(RunState, AFailingExitCommandEndsQuietly) {
  state.generationStarted = 1;
  // The fake opener exits with status 3; the close must still end without a message box.
  setenv("SW_OPENER_STATUS", "3", 1);
  closeWindow();  // no message box: wxTEST_DIALOG is not armed, one would fail the test
  EXPECT_EQ(openerLog(), "xdg-open https://www.example.com/\n");
}

// A click that reaches the button while a generation runs (from a nested
// message loop) does not start a second one.
class NestedClickRegistry : public Registry {
 public:
  // On the first read only, this sends a left press and release at (5, 5) into the generate button
  // while the generation is still running. Returning an empty string leads to the Word-missing
  // message. If reads stays at 1, the nested click started no second generation.
  std::string readLocalMachineString(std::string_view, std::string_view) override {
    ++reads;
    if (button && reads == 1) {
      const wxPoint inside(5, 5);
      wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
      down.SetPosition(inside);
      up.SetPosition(inside);
      button->GetEventHandler()->ProcessEvent(down);
      button->GetEventHandler()->ProcessEvent(up);
    }
    return {};
  }
  // Stays null until the test sets it after loading, so any reads made while the window is built
  // send no clicks.
  GenerateButton* button = nullptr;
  int reads = 0;
};

TEST_F(RunState, GenerateNeverRunsTwiceAtOnce) {
  // Replaces the fixture's window with one that uses the nested registry; the other services are
  // the fixture's own.
  closeWindow();
  NestedClickRegistry nested;
  window = MainWindow::load(mainWindowDescription(),
                            {state, clock, nested, templates, office, desktop, "https://www.example.com/"});
  alive = window;
  nested.button = window->generateButton();
  window->Show();
  pump(100);
  wxTEST_DIALOG(click("超级按钮1"), ExpectMessage(kNoWord, "无法打开表格："));
  EXPECT_EQ(nested.reads, 1);
}

wxGenericHyperlinkCtrl* link(MainWindow* window) { return window->linkLabel(); }

// The colours are blue (0, 0, 255) at rest, (49, 106, 197) under the pointer, and (128, 0, 0) once
// visited, as the next tests show.
TEST_F(LinkLabel, ShowsTheMakerAndChangesColourUnderThePointer) {
  EXPECT_EQ(link(window)->GetLabel().utf8_string(), utf8("Brenlow软件：example.com"));
  EXPECT_EQ(link(window)->GetURL(), "https://www.example.com/");
  EXPECT_FALSE(link(window)->GetFont().GetUnderlined());
  EXPECT_EQ(link(window)->GetForegroundColour(), wxColour(0, 0, 255));
  moveTo(link(window));
  EXPECT_TRUE(waitFor([&] { return link(window)->GetForegroundColour() == wxColour(49, 106, 197); }));
  moveTo(window->control("选择框2"));
  EXPECT_TRUE(waitFor([&] { return link(window)->GetForegroundColour() == wxColour(0, 0, 255); }));
}

TEST_F(LinkLabel, OpenedPageTurnsItVisitedOnceThePointerLeaves) {
  clickAt(link(window));
  EXPECT_TRUE(waitFor([&] { return openerLog() == "xdg-open https://www.example.com/\n"; }));
  // While the pointer is still on the label, it keeps the hover colour; the visited colour shows
  // only after the pointer leaves.
  EXPECT_EQ(link(window)->GetForegroundColour(), wxColour(49, 106, 197));
  moveTo(window->control("选择框2"));
  EXPECT_TRUE(waitFor([&] { return link(window)->GetForegroundColour() == wxColour(128, 0, 0); }));
}

TEST_F(LinkLabel, FallsBackToTheHtmlHandlerThenToNothing) {
  // The fake opener fails with status 4, so the handler entry named in SW_HTML_ENTRY is run next
  // with --new-window, and the link counts as visited.
  setenv("SW_OPENER_STATUS", "4", 1);
  setenv("SW_HTML_ENTRY", "fakebrowser.desktop", 1);
  clickAt(link(window));
  EXPECT_TRUE(waitFor([&] {
    return openerLog() ==
           "xdg-open https://www.example.com/\nfakebrowser --new-window https://www.example.com/\n";
  }));
  moveTo(window->control("选择框2"));
  EXPECT_TRUE(waitFor([&] { return link(window)->GetForegroundColour() == wxColour(128, 0, 0); }));

  clearOpenerLog();
  // With no handler entry left, only xdg-open is tried and it fails; the label then returns to
  // blue, so a failed open never marks the link visited.
  unsetenv("SW_HTML_ENTRY");
  clickAt(link(window));
  EXPECT_TRUE(waitFor([&] { return openerLog() == "xdg-open https://www.example.com/\n"; }));
  moveTo(window->control("选择框2"));
  EXPECT_TRUE(waitFor([&] { return link(window)->GetForegroundColour() == wxColour(0, 0, 255); }));
}

}  // namespace
}  // namespace sumwick::test
