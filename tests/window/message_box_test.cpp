// The option checks' message boxes shown for real: no owner window, their
// exact text and title, and the main window taking no clicks while one is
// open.
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include "window/wx_text.h"
#include "window_fixture.h"

namespace sumwick::test {
namespace {

using MessageBox = WindowTest;

// Lets every modal dialog show and keeps the one that is open.
class OpenDialog : public wxModalDialogHook {
 public:
  OpenDialog() { Register(); }
  ~OpenDialog() override { Unregister(); }
  wxMessageDialog* box = nullptr;

 protected:
  int Enter(wxDialog* dialog) override {
    box = dynamic_cast<wxMessageDialog*>(dialog);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { box = nullptr; }
};

TEST_F(MessageBox, OptionCheckBoxHasNoOwnerAndKeepsClicksFromTheWindow) {
  click("选择框1");  // no kind chosen: the first check fails
  ASSERT_FALSE(window->isChecked("选择框1"));
  OpenDialog open;
  wxWindow* owner = window;
  GtkWindow* transientFor = reinterpret_cast<GtkWindow*>(1);  // not yet read
  bool modal = false, clicked = false, closed = false;
  std::string text, title;
  // Runs inside the box's modal loop: click a kind box of the window, look
  // again a while later, then answer the box.
  int tick = 0;
  wxTimer steps;
  steps.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!open.box || !open.box->GetHandle()) return;
    GtkWidget* handle = open.box->GetHandle();
    if (tick == 0) {
      owner = open.box->GetParent();
      transientFor = gtk_window_get_transient_for(GTK_WINDOW(handle));
      modal = gtk_window_get_modal(GTK_WINDOW(handle));
      text = fromWx(open.box->GetMessage());
      title = fromWx(open.box->GetCaption());
      const wxRect target = window->control("选择框2")->GetScreenRect();
      wxUIActionSimulator sim;
      sim.MouseMove(target.GetLeft() + 8, target.GetTop() + target.GetHeight() / 2);
      sim.MouseClick();
      clicked = true;
    } else if (tick == 5) {
      gtk_dialog_response(GTK_DIALOG(handle), GTK_RESPONSE_OK);
      closed = true;
      steps.Stop();
    }
    ++tick;
  });
  steps.Start(100);
  click("超级按钮1");  // returns once the box is closed
  ASSERT_TRUE(waitFor([&] { return closed && !open.box; }, 5000));
  pump(200);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(transientFor, nullptr);
  EXPECT_TRUE(modal);
  EXPECT_EQ(text, "没有选择要生成的加、减、乘、除、分数、连续加减法题库！");
  EXPECT_EQ(title, "提示： ");
  // The click on the window went nowhere, then or later.
  EXPECT_FALSE(window->isChecked("选择框2"));
  EXPECT_EQ(window->statusText(1), " 不要让童年太累...");
  // Once the box is closed, the same click reaches the window.
  click("选择框2");
  EXPECT_TRUE(window->isChecked("选择框2"));
}

// The desktop ends the program while the missing-Word box is open: the box
// is answered, the window closes, and the maker's page is not opened
// although a generation was started.
TEST_F(MessageBox, EndingWithoutTheExitActionAnswersAnOpenBox) {
  OpenDialog open;
  bool asked = false;
  wxTimer steps;
  steps.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (asked || !open.box || !open.box->GetHandle()) return;
    asked = true;
    window->closeWithoutExitAction();
  });
  steps.Start(100);
  click("超级按钮1");  // returns once the box is closed
  EXPECT_TRUE(asked);
  EXPECT_EQ(state.generationStarted, 1);
  ASSERT_TRUE(waitFor([&] { return !alive; }, 5000));
  pump(300);
  EXPECT_EQ(openerLog(), "");
}

}  // namespace
}  // namespace sumwick::test
