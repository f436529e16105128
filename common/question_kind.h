// The thirteen question kinds in the order of their check boxes, which is
// also the order in which the first checked box wins.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace sumwick {

enum class QuestionKind {
  Addition,
  Subtraction,
  Multiplication,
  Division,
  AddSubMixed,
  MulDivMixed,
  FourOpMixed,
  ChainedAddition,
  ChainedAddSub,
  Fraction,
  ReverseAddition,
  ReverseSubtraction,
  Decomposition,
};

inline constexpr int kQuestionKindCount = 13;

inline constexpr std::array<QuestionKind, kQuestionKindCount> kAllQuestionKinds = {
    QuestionKind::Addition,        QuestionKind::Subtraction,     QuestionKind::Multiplication,
    QuestionKind::Division,        QuestionKind::AddSubMixed,     QuestionKind::MulDivMixed,
    QuestionKind::FourOpMixed,     QuestionKind::ChainedAddition, QuestionKind::ChainedAddSub,
    QuestionKind::Fraction,        QuestionKind::ReverseAddition, QuestionKind::ReverseSubtraction,
    QuestionKind::Decomposition};

// Caption of the kind's check box, e.g. "加法" (code page 936).
std::string_view kindCaption(QuestionKind kind);

// Name of the kind's check box: "选择框1" .. "选择框13".
std::string kindBoxName(QuestionKind kind);

}  // namespace sumwick
