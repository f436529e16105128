#include "generation/question_text.h"

#include "generation/mixed_forms.h"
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
      return twoOperandQuestion(mixedFormAt(kind, questionCount, q), ctx);
    default:
      // Kinds whose forms are not built yet type nothing.
      return {};
  }
}

}  // namespace sumwick
