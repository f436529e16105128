/*
 * Draws whole numbers between the two range boxes with the program's one generator, and derives
 * the halved numbers the forms write.
 */
#include "generation/operands.h"

#include <cmath>

#include "common/numbers.h"
#include "common/worksheet_options.h"

namespace sumwick {

int32_t drawOperandValue(DrawContext& ctx) {
  // Read afresh for every draw: the boxes are the option state.
  const double from = readNumber(ctx.controls.text(WorksheetOptions::rangeFrom));
  const double to = readNumber(ctx.controls.text(WorksheetOptions::rangeTo));
  // Text that reads as no number gives a bound of 0; "12.9" is cut to 12.
  return ctx.state.random.randomInRange(toWholeNumber(from), toWholeNumber(to));
}

std::string drawOperand(DrawContext& ctx) { return toText(drawOperandValue(ctx)); }

OrderedPair drawOrderedPair(DrawContext& ctx) {
  // The pair is kept in the state so the returned references stay valid until the next pair is
  // drawn.
  ctx.state.firstDraw = drawOperand(ctx);
  ctx.state.secondDraw = drawOperand(ctx);
  const bool firstIsLarger =
      isGreater(readNumber(ctx.state.firstDraw), readNumber(ctx.state.secondDraw));
  if (firstIsLarger) return {ctx.state.firstDraw, ctx.state.secondDraw};
  return {ctx.state.secondDraw, ctx.state.firstDraw};
}

std::string halfDown(std::string_view number) {
  return toText(static_cast<long long>(std::floor(readNumber(number) / 2.0)));
}

std::string halfDown(int32_t value) {
  return toText(static_cast<long long>(std::floor(value / 2.0)));
}

}  // namespace sumwick
