// Fraction kind: half the smaller of two draws over the larger, so every
// fraction with a non-zero denominator lies between 0 and one half.
#pragma once
#include <string>

#include "generation/operands.h"

namespace sumwick {

// h(S) / L =   (no decimal part, whatever the suffix texts hold)
std::string FractionForm(DrawContext& ctx);

}  // namespace sumwick
