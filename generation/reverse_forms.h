// Reverse kinds: the pupil fills in the missing number, which is L - h(S) in
// both forms. The same form at every position of every sheet size.
#pragma once
#include <string>

#include "generation/operands.h"

namespace sumwick {

// h(S) + (     ) = L
std::string MissingAddendForm(DrawContext& ctx);
// L - (     ) = h(S)
std::string MissingSubtrahendForm(DrawContext& ctx);

}  // namespace sumwick
