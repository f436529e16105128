// Keyboard: the fixed tab order, arrow keys in the radio groups, the
// one-character places box, Esc and Enter.
#include <wx/textctrl.h>

#include "window/generate_button.h"
#include "window/window_description.h"
#include "window_fixture.h"

namespace sumwick::test {
namespace {

using Keyboard = WindowTest;

// The 23 entries match the description's 23 tab stops and include 编辑框19, which sits outside the
// client area.
const std::vector<std::string> kTabOrder = {
    "编辑框1", "编辑框2", "选择框1", "选择框2", "选择框3", "选择框4", "超级按钮1", "编辑框19",
    "选择框7", "选择框6", "选择框5", "选择框8", "选择框9", "单选框3", "单选框2", "单选框1",
    "单选框5", "单选框4", "编辑框3", "选择框10", "选择框11", "选择框12", "选择框13"};

TEST_F(Keyboard, TabWalksTheFixedOrderThroughTheHiddenBoxAndWraps) {
  ASSERT_EQ(focusedName(), "编辑框1");
  std::vector<std::string> visited{focusedName()};
  // Starting on 编辑框1, kTabOrder.size() presses visit the other 22 stops and then wrap back to
  // 编辑框1. This is why the expected list ends with 编辑框1 again.
  for (size_t i = 1; i <= kTabOrder.size(); ++i) {
    key(WXK_TAB);
    visited.push_back(focusedName());
  }
  std::vector<std::string> expected = kTabOrder;
  expected.push_back("编辑框1");
  EXPECT_EQ(visited, expected);
  // Shift+Tab from the first stop wraps backwards to the last one.
  key(WXK_TAB, wxMOD_SHIFT);
  EXPECT_EQ(focusedName(), "选择框13");
}

TEST_F(Keyboard, TabSkipsDisabledCountButtons) {
  // Checking decomposition disables 单选框1 and 单选框3. From 选择框9, Tab then skips 单选框3 to land on 单选框2,
  // and the next Tab skips 单选框1 to land on 单选框5.
  click("选择框13");
  window->control("选择框9")->SetFocus();
  // Pumping events lets the focus change settle before the key arrives.
  pump(30);
  key(WXK_TAB);
  EXPECT_EQ(focusedName(), "单选框2");
  key(WXK_TAB);
  EXPECT_EQ(focusedName(), "单选框5");
}

// Within the group, the tab order is 单选框3, 2, 1. Right and Down step forward, wrapping from 1 to
// 3, and Left and Up step back. The button that gets focus also gets checked, which unchecks the
// others.
TEST_F(Keyboard, ArrowsMoveFocusAndCheckInTabOrderWithinTheGroup) {
  window->control("单选框1")->SetFocus();
  pump(30);
  key(WXK_RIGHT);
  EXPECT_EQ(focusedName(), "单选框3");
  EXPECT_TRUE(window->isChecked("单选框3"));
  key(WXK_DOWN);
  EXPECT_EQ(focusedName(), "单选框2");
  key(WXK_RIGHT);
  EXPECT_EQ(focusedName(), "单选框1");
  EXPECT_TRUE(window->isChecked("单选框1"));
  EXPECT_FALSE(window->isChecked("单选框2"));
  key(WXK_LEFT);
  EXPECT_EQ(focusedName(), "单选框2");

  window->control("单选框4")->SetFocus();
  pump(30);
  // In the second group, the order is 单选框5 then 4, so Down from 4 wraps to 5.
  key(WXK_DOWN);
  EXPECT_EQ(focusedName(), "单选框5");
  EXPECT_TRUE(window->isChecked("单选框5"));
  EXPECT_FALSE(window->isChecked("单选框4"));
  key(WXK_UP);
  EXPECT_EQ(focusedName(), "单选框4");
}

TEST_F(Keyboard, PlacesBoxTakesOneDigitOrMinus) {
  auto* places = static_cast<wxTextCtrl*>(window->control("编辑框3"));
  places->SetFocus();
  pump(30);
  struct Step {
    bool selectAll;
    int key;
    const char* after;
  };
  // The box starts at "2". A letter is refused. A digit typed after the existing character is
  // refused by the one-character limit. With everything selected, a typed digit or minus replaces
  // the selection and Backspace empties it. An empty box then takes a digit.
  const Step steps[] = {
      {true, 'a', "2"},   // not a digit
      {false, '7', "2"},  // one character at most
      {true, '7', "7"},   // replaces the selection
      {true, '-', "-"},
      {true, WXK_BACK, ""},
      {false, '5', "5"},
  };
  for (const auto& s : steps) {
    if (s.selectAll) places->SelectAll();
    else places->SetInsertionPointEnd();
    key(s.key);
    EXPECT_EQ(window->text("编辑框3"), s.after) << "key " << s.key;
  }
}

TEST_F(Keyboard, EnterInAnEditBoxOrOnTheButtonDoesNothing) {
  // Enter in an edit box neither moves focus nor changes the text.
  key(WXK_RETURN);
  EXPECT_EQ(focusedName(), "编辑框1");
  EXPECT_EQ(window->text("编辑框1"), "1");
  window->generateButton()->SetFocus();
  pump(30);
  key(WXK_RETURN);
  // An empty lastKey shows that Enter on the button did not run the generate command.
  EXPECT_EQ(registry.lastKey, "");  // the generate command never ran
  EXPECT_EQ(focusedName(), "超级按钮1");
}

TEST_F(Keyboard, EscClosesFromAnEditBox) {
  ASSERT_EQ(focusedName(), "编辑框1");
  // Esc closes the window, and the fixture's alive flag turns false once it is gone.
  key(WXK_ESCAPE);
  EXPECT_TRUE(waitFor([&] { return !alive; }));
}

}  // namespace
}  // namespace sumwick::test
