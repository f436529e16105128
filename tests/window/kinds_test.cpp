// Kind selection through real clicks on the thirteen boxes.
#include <wx/checkbox.h>

#include "common/question_kind.h"
#include "window/handlers.h"
#include "window_fixture.h"

namespace sumwick::test {
namespace {

using KindSelection = WindowTest;

struct KindCase {
  QuestionKind kind;
  const char* hint;
};

const KindCase kKinds[] = {
    {QuestionKind::Addition, "  选择加法题库"},
    {QuestionKind::Subtraction, "  选择减法题库"},
    {QuestionKind::Multiplication, "  选择乘法题库"},
    {QuestionKind::Division, "  选择除法题库"},
    {QuestionKind::AddSubMixed, "  选择加减混合题库"},
    {QuestionKind::MulDivMixed, "  选择乘除混合题库"},
    {QuestionKind::FourOpMixed, "  选择加减乘除混合题库"},
    {QuestionKind::ChainedAddition, "  选择加法连续运算题库"},
    {QuestionKind::ChainedAddSub, "  选择加减法连续运算题库"},
    {QuestionKind::Fraction, "  选择分数题库"},
    {QuestionKind::ReverseAddition, "  选择逆向加法题库"},
    {QuestionKind::ReverseSubtraction, "  选择逆向减法题库"},
    {QuestionKind::Decomposition, "  选择分解题库"},
};

std::vector<std::string> checkedKinds(MainWindow* window) {
  std::vector<std::string> names;
  for (QuestionKind k : kAllQuestionKinds)
    if (window->isChecked(kindBoxName(k))) names.push_back(kindBoxName(k));
  return names;
}

struct CountButtons {
  bool checked18, checked24, checked30, enabled18, enabled30;
  bool operator==(const CountButtons&) const = default;
};

CountButtons countButtons(MainWindow* window) {
  return {window->isChecked("单选框1"), window->isChecked("单选框2"), window->isChecked("单选框3"),
          window->control("单选框1")->IsEnabled(), window->control("单选框3")->IsEnabled()};
}

// From the start state, a click on each box leaves it the only one checked
// with its hint; 选择框1 itself is checked at start, so it is cleared first.
TEST_F(KindSelection, EachBoxBecomesTheOnlyOneWithItsHint) {
  for (const auto& [kind, hint] : kKinds) {
    SCOPED_TRACE(kindBoxName(kind));
    if (window->isChecked(kindBoxName(kind))) click(kindBoxName(kind));
    click(kindBoxName(kind));
    EXPECT_EQ(checkedKinds(window), std::vector<std::string>{kindBoxName(kind)});
    EXPECT_EQ(window->statusText(kHintPane), hint);
    EXPECT_EQ(kindHint(kind), hint);
    if (kind == QuestionKind::Decomposition)
      EXPECT_EQ(countButtons(window), (CountButtons{false, true, false, false, false}));
    else
      EXPECT_EQ(countButtons(window), (CountButtons{true, false, false, true, true}));
  }
}

TEST_F(KindSelection, ClickingTheCheckedBoxLeavesNoKindAndKeepsHintAndCounts) {
  click("选择框1");
  EXPECT_TRUE(checkedKinds(window).empty());
  // The first click that checks a box is what replaces the start text.
  EXPECT_EQ(window->statusText(kHintPane), " 不要让童年太累...");
  EXPECT_EQ(countButtons(window), (CountButtons{true, false, false, true, true}));
  click("选择框5");
  click("选择框5");
  EXPECT_TRUE(checkedKinds(window).empty());
  EXPECT_EQ(window->statusText(kHintPane), "  选择加减混合题库");
}

TEST_F(KindSelection, DecompositionFixes24UntilAnotherKindIsChecked) {
  click("单选框3");
  ASSERT_TRUE(window->isChecked("单选框3"));
  click("选择框13");
  EXPECT_EQ(countButtons(window), (CountButtons{false, true, false, false, false}));
  // Disabled count buttons take no clicks.
  click("单选框1");
  EXPECT_EQ(countButtons(window), (CountButtons{false, true, false, false, false}));
  // Unchecking decomposition leaves 24 fixed with no kind chosen.
  click("选择框13");
  EXPECT_TRUE(checkedKinds(window).empty());
  EXPECT_EQ(countButtons(window), (CountButtons{false, true, false, false, false}));
  // Checking it again writes its hint again and changes nothing else.
  window->setStatusText(kHintPane, "x");
  click("选择框13");
  EXPECT_EQ(window->statusText(kHintPane), "  选择分解题库");
  EXPECT_EQ(countButtons(window), (CountButtons{false, true, false, false, false}));
  // Another kind frees 18 and 30 again, with 24 still selected.
  click("选择框1");
  EXPECT_EQ(countButtons(window), (CountButtons{false, true, false, true, true}));
  click("单选框1");
  EXPECT_EQ(countButtons(window), (CountButtons{true, false, false, true, true}));
}

TEST_F(KindSelection, OneClickRunsOneHandlerAndCodeRunsNone) {
  int events = 0;
  for (QuestionKind k : kAllQuestionKinds)
    window->control(kindBoxName(k))->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent& e) {
      ++events;
      e.Skip();
    });
  click("选择框5");
  EXPECT_EQ(events, 1);
  EXPECT_EQ(checkedKinds(window), std::vector<std::string>{"选择框5"});
  window->setChecked("选择框3", true);
  window->setChecked("单选框2", true);
  window->setEnabled("单选框1", false);
  pump(50);
  EXPECT_EQ(events, 1);
}

TEST_F(KindSelection, StatusTextOutsideThePanesChangesNothing) {
  window->setStatusText(2, "x");
  window->setStatusText(-1, "x");
  EXPECT_EQ(window->statusText(0), "");
  EXPECT_EQ(window->statusText(1), " 不要让童年太累...");
}

}  // namespace
}  // namespace sumwick::test
