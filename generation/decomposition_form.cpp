#include "generation/decomposition_form.h"

namespace sumwick {

// The template indents the first cell by half a character, so its lead is one
// blank shorter to keep all numbers of the sheet over their diagrams.
std::string DecompositionForm(int q, DrawContext& ctx) {
  const std::string lead(q == 1 ? 8 : 9, ' ');
  return lead + drawOperand(ctx);
}

}  // namespace sumwick
