/*
 * Maps each question kind to its check box caption and box name by the kind's position in the
 * enum.
 */
#include "common/question_kind.h"

namespace sumwick {

std::string_view kindCaption(QuestionKind kind) {
  static constexpr std::array<std::string_view, kQuestionKindCount> captions = {
      "加法",     "减法",       "乘法",     "除法",     "加减混合", "乘除混合", "加减乘除混合",
      "连续加法", "连续加减法", "分数",     "逆向加法", "逆向减法", "分解"};
  return captions[static_cast<int>(kind)];
}

std::string kindBoxName(QuestionKind kind) {
  // Enum values start at 0 and box numbers at 1, so Decomposition, value 12, gives "选择框13".
  return "选择框" + std::to_string(static_cast<int>(kind) + 1);
}

}  // namespace sumwick
