/*
 * Draws one ordered pair and writes half its smaller number over the larger.
 */
#include "generation/fraction_form.h"

namespace sumwick {

std::string FractionForm(DrawContext& ctx) {
  const OrderedPair pair = drawOrderedPair(ctx);
  return halfDown(pair.smaller) + " / " + pair.larger + " =";
}

}  // namespace sumwick
