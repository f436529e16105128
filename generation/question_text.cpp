/*
 * Turns a question kind, a position and the sheet size into one question's text by handing the
 * draw to that kind's form builder.
 */
#include "generation/question_text.h"

#include "generation/chained_forms.h"
#include "generation/decomposition_form.h"
#include "generation/fraction_form.h"
#include "generation/mixed_forms.h"
#include "generation/reverse_forms.h"
#include "generation/two_operand_forms.h"

namespace sumwick {

std::string questionText(QuestionKind kind, int q, int questionCount, DrawContext& ctx) {
  switch (kind) {
    case QuestionKind::Addition: return twoOperandQuestion(QuestionForm::SumForm, ctx);
    case QuestionKind::Subtraction: return twoOperandQuestion(QuestionForm::DifferenceForm, ctx);
    case QuestionKind::Multiplication: return twoOperandQuestion(QuestionForm::ProductForm, ctx);
    case QuestionKind::Division: return twoOperandQuestion(QuestionForm::QuotientForm, ctx);
    case QuestionKind::AddSubMixed:
    case QuestionKind::MulDivMixed:
    case QuestionKind::FourOpMixed:
      // Mixed kinds choose their two-operand form from the position and the sheet size, then draw
      // like the single-operation kinds.
      return twoOperandQuestion(mixedFormAt(kind, questionCount, q), ctx);
    // Chained addition ignores the position; only the sheet size picks four or five terms.
    case QuestionKind::ChainedAddition: return chainedAdditionQuestion(questionCount, ctx);
    case QuestionKind::ChainedAddSub: return chainedAddSubQuestion(q, questionCount, ctx);
    case QuestionKind::Fraction: return FractionForm(ctx);
    case QuestionKind::ReverseAddition: return MissingAddendForm(ctx);
    case QuestionKind::ReverseSubtraction: return MissingSubtrahendForm(ctx);
    case QuestionKind::Decomposition: return DecompositionForm(q, ctx);
  }
  // Reached only for a value outside the enum, which gives an empty question.
  return {};
}

}  // namespace sumwick
