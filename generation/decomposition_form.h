// Decomposition kind (24 question sheets only): one drawn number per cell,
// split by the pupil in the diagram of the cell below it.
#pragma once
#include <string>

#include "generation/operands.h"

namespace sumwick {

// A lead of blanks, then the number: 8 blanks at position 1, 9 elsewhere.
std::string DecompositionForm(int q, DrawContext& ctx);

}  // namespace sumwick
