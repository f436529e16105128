/*
 * Steps a 32-bit state by the linear congruential rule and maps its outputs into inclusive ranges.
 */
#include "common/random.h"

#include <algorithm>

namespace sumwick {

int RandomGenerator::next() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7FFF);
}

int32_t RandomGenerator::randomInRange(int32_t a, int32_t b) {
  a = std::max(a, 0);
  b = std::max(b, 0);
  if (a == b) return a;
  const int64_t lower = std::min(a, b);
  const int64_t upper = std::max(a, b);
  // With bounds 7 and 3: lower is 3, upper is 7, and the result is 3 + next() % 5.
  return static_cast<int32_t>(lower + next() % (upper - lower + 1));
}

}  // namespace sumwick
