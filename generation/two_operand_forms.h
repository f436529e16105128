// The four two-operand question forms. Sums and products write the two draws
// in the order drawn; differences and quotients write the larger first. The
// decimal parts go with the place in the text, not with the draw.
#pragma once
#include <string>

#include "generation/operands.h"

namespace sumwick {

enum class QuestionForm { SumForm, DifferenceForm, ProductForm, QuotientForm };

std::string twoOperandQuestion(QuestionForm form, DrawContext& ctx);

}  // namespace sumwick
