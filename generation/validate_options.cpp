/*
 * Checks the window's options in a fixed order before a sheet is generated. It reports the first
 * problem through a message box and returns false; true means every check passed.
 */
#include "generation/validate_options.h"

#include <string>

#include "common/numbers.h"
#include "common/question_kind.h"
#include "common/worksheet_options.h"

namespace sumwick {
namespace {

const std::string kT1 = "提示： ";
const std::string kT2 = "提示：";

// The places box is read and converted afresh at every use.
double places(const OptionControls& c) { return readNumber(c.text(WorksheetOptions::decimalPlaces)); }

struct NoDecimalsRule {
  QuestionKind kind;
  const char* message;
};
const NoDecimalsRule kNoDecimals[] = {
    {QuestionKind::ChainedAddition, "连续加减法题型不支持小数点生成！"},
    {QuestionKind::ChainedAddSub, "连续加减法题型不支持小数点生成！"},
    {QuestionKind::Fraction, "分数题型不支持小数点生成！"},
    {QuestionKind::ReverseAddition, "逆向题型不支持小数点生成！"},
    {QuestionKind::ReverseSubtraction, "逆向题型不支持小数点生成！"},
    {QuestionKind::Decomposition, "分解题型不支持小数点生成！"},
};

bool anyKindChecked(const OptionControls& c) {
  for (QuestionKind kind : kAllQuestionKinds)
    if (c.isChecked(kindBoxName(kind))) return true;
  return false;
}

}  // namespace

bool validateOptions(const OptionControls& c, MessageBoxes& messages) {
  // Shows the message and yields false, so each check can return its result in one statement.
  auto refuse = [&](const std::string& text, const std::string& title) {
    messages.show(text, title);
    return false;
  };
  if (!anyKindChecked(c))
    return refuse("没有选择要生成的加、减、乘、除、分数、连续加减法题库！", kT1);
  if (c.isChecked(WorksheetOptions::withDecimals) && c.text(WorksheetOptions::decimalPlaces).empty())
    return refuse("没有输入生成 几位小数点！", kT1);
  // Made whatever the decimal choice: the box must always hold 1 to 5.
  if (isGreater(places(c), 5) || isZero(places(c)))
    return refuse("支持输入的小数点位数范围 1－－5位 之间！", kT1);
  // This check also ignores the decimal choice, so 30 questions with "4" in the places box is
  // refused.
  if (c.isChecked(WorksheetOptions::count30) && isGreater(places(c), 3))
    return refuse("30题的作业，小数点如果大于3位，将无法显示出来！", kT2);
  // Runs last, so a kind listed here with decimals chosen is reported only once the count and
  // places checks have passed.
  for (const auto& rule : kNoDecimals) {
    if (c.isChecked(kindBoxName(rule.kind)) && c.isChecked(WorksheetOptions::withDecimals))
      return refuse(rule.message, kT2);
  }
  return true;
}

}  // namespace sumwick
