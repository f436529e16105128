// Chained kinds: ChainedAddition (all terms fresh draws) and ChainedAddSub
// (built on an ordered pair, with halved terms subtracted). Neither carries a
// decimal part: both empty the suffix texts before they draw.
#pragma once
#include <string>

#include "generation/operands.h"

namespace sumwick {

// t1 + t2 + t3 + t4 + t5 =  (18 and 24 question sheets)
std::string FiveTermSumForm(DrawContext& ctx);
// t1 + t2 + t3 + t4 =  (30 question sheets)
std::string FourTermSumForm(DrawContext& ctx);
// The sheet size alone picks five or four terms.
std::string chainedAdditionQuestion(int questionCount, DrawContext& ctx);

// The text of each pattern, with L and S from the pair, c and d fresh draws
// and e a fifth draw seen only as its half (h = halfDown):
enum class ChainPattern {
  ChainPatternA,   // L + c - h(S) + d - h(e) =
  ChainPatternB,   // L + c + d - h(S) - h(e) =
  ChainPatternC,   // L + c - h(S) + d + h(e) =
  ChainPatternA4,  // L + c - h(S) + d =
  ChainPatternB4,  // L + c + d - h(S) =
  ChainPatternC4,  // L + c - h(S) + d =
};

// Positions 1-7, 8-14 and 15 to the last take the first, second and third
// pattern; 30 question sheets use the four-term patterns.
ChainPattern chainPatternAt(int q, int questionCount);

std::string chainedAddSubQuestion(int q, int questionCount, DrawContext& ctx);

}  // namespace sumwick
