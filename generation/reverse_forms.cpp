#include "generation/reverse_forms.h"

namespace sumwick {

// Five blanks inside the bracket leave the pupil room to write; nothing
// follows the last number.
std::string MissingAddendForm(DrawContext& ctx) {
  const OrderedPair pair = drawOrderedPair(ctx);
  return halfDown(pair.smaller) + " + (     ) = " + pair.larger;
}

std::string MissingSubtrahendForm(DrawContext& ctx) {
  const OrderedPair pair = drawOrderedPair(ctx);
  return pair.larger + " - (     ) = " + halfDown(pair.smaller);
}

}  // namespace sumwick
