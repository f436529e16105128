// The stored description: 33 controls, a complete tab order and stacking
// order per parent, and the handlers bound where the window expects them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "window/window_description.h"

namespace sumwick {
namespace {

TEST(Description, HoldsEveryControlOnceWithConsistentOrders) {
  const auto& d = mainWindowDescription();
  ASSERT_EQ(d.controls.size(), 33u);
  std::set<std::string_view> names;
  std::set<int> tabs;
  std::map<std::string_view, std::set<int>> stacking;
  std::map<std::string_view, int> children;
  for (const auto& c : d.controls) {
    // A repeated name makes insert return false, which fails here and names the control.
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    // A negative tab order leaves the control out of the tab order. Twenty-three distinct
    // non-negative values whose largest is 22 must be exactly 0..22.
    if (c.tabOrder >= 0) {
      EXPECT_TRUE(tabs.insert(c.tabOrder).second);
    }
    if (c.stacking >= 0) {
      // Only controls with a stacking position count as children of their parent, so the check
      // below compares like with like.
      EXPECT_TRUE(stacking[c.parent].insert(c.stacking).second);
      ++children[c.parent];
    }
    if (!c.parent.empty()) {
      // The names set holds only the controls already seen, so a parent must come earlier in the
      // list than its children.
      EXPECT_TRUE(names.count(c.parent)) << "parent listed before " << c.name;
    }
  }
  EXPECT_EQ(tabs.size(), 23u);
  EXPECT_EQ(*tabs.rbegin(), 22);
  // Stacking positions run 0..n-1 within each parent.
  for (const auto& [parent, positions] : stacking) EXPECT_EQ(*positions.rbegin(), children[parent] - 1);
  // Top-level controls have the empty string as parent.
  EXPECT_EQ(children[""], 5);
  EXPECT_EQ(children["分组框1"], 19);
}

TEST(Description, BindsKindBoxesTimerButtonAndWindowEvents) {
  const auto& d = mainWindowDescription();
  EXPECT_EQ(d.created, Handler::ResetRunState);
  EXPECT_EQ(d.willBeDestroyed, Handler::VisitMakerPage);
  int kindBoxes = 0;
  for (const auto& c : d.controls) {
    if (c.kind == ControlKind::CheckBox) {
      // Every check box selects a question kind, so all of them share one handler.
      EXPECT_EQ(c.event, Handler::SelectQuestionKind);
      ++kindBoxes;
    } else if (c.kind == ControlKind::Timer) {
      EXPECT_EQ(c.event, Handler::TickClock);
      EXPECT_EQ(c.interval, 1000);
    } else if (c.kind == ControlKind::GenerateButton) {
      EXPECT_EQ(c.event, Handler::GenerateWorksheet);
    } else {
      EXPECT_EQ(c.event, Handler::None) << c.name;
    }
  }
  // The thirteen check boxes match the thirteen question kinds.
  EXPECT_EQ(kindBoxes, 13);
}

TEST(Description, CaptionsCountTheirBlanksInBytes) {
  for (const auto& c : mainWindowDescription().controls) {
    // std::string::size counts UTF-8 bytes, so these captions are compared byte for byte, padding
    // spaces included.
    if (c.name == "标签1") {
      EXPECT_EQ(c.caption, "生成范围从：" + std::string(15, ' ') + "到" + std::string(12, ' '));
    } else if (c.name == "单选框5") {
      EXPECT_EQ(c.caption, "加    位小数点");
    } else if (c.name == "超级按钮1") {
      EXPECT_EQ(c.caption.size(), 11u);
    }
  }
  EXPECT_EQ(mainWindowDescription().initialHint, " 不要让童年太累...");
}

}  // namespace
}  // namespace sumwick
