// Drawing operands from the range boxes. Both boxes are read afresh for every
// single draw; nothing here can fail, whatever the boxes hold.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ports.h"
#include "generation/program_state.h"

namespace sumwick {

// What a question form draws from.
struct DrawContext {
  const OptionControls& controls;
  ProgramState& state;
};

// One whole number from the range, as a number (for halfDown of a fresh draw,
// whose text is never made) or as plain decimal text.
int32_t drawOperandValue(DrawContext& ctx);
std::string drawOperand(DrawContext& ctx);

// Draws firstDraw then secondDraw; L is firstDraw only when it is greater,
// so on a tie L is secondDraw.
struct OrderedPair {
  const std::string& larger;   // L
  const std::string& smaller;  // S
};
OrderedPair drawOrderedPair(DrawContext& ctx);

// Halved and rounded down, as plain decimal text.
std::string halfDown(std::string_view number);
std::string halfDown(int32_t value);

}  // namespace sumwick
