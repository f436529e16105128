/*
 * Builds one two-operand question line from fresh draws. The form picks the sign and chooses
 * between two independent draws and one ordered pair. Each operand is followed by the state's
 * decimal suffix for its position, and the line ends with " =".
 */
#include "generation/two_operand_forms.h"

namespace sumwick {
namespace {

std::string_view separator(QuestionForm form) {
  switch (form) {
    case QuestionForm::SumForm: return " + ";
    case QuestionForm::DifferenceForm: return " - ";
    case QuestionForm::ProductForm: return " × ";
    case QuestionForm::QuotientForm: return " ÷ ";
  }
  // Reached only for a value outside the four enumerators; the line then has no sign between the
  // operands.
  return {};
}

std::string joined(const std::string& first, std::string_view sep, const std::string& second,
                   const ProgramState& state) {
  std::string text = first;
  text += state.decimalSuffixFirst;
  text += sep;
  text += second;
  text += state.decimalSuffixSecond;
  text += " =";
  return text;
}

}  // namespace

std::string twoOperandQuestion(QuestionForm form, DrawContext& ctx) {
  if (form == QuestionForm::SumForm || form == QuestionForm::ProductForm) {
    const std::string a = drawOperand(ctx);
    const std::string b = drawOperand(ctx);
    return joined(a, separator(form), b, ctx.state);
  }
  const OrderedPair pair = drawOrderedPair(ctx);
  return joined(pair.larger, separator(form), pair.smaller, ctx.state);
}

}  // namespace sumwick
