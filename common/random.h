// The program's one random generator: the classic linear congruential one
// (seed * 214013 + 2531011, output bits 16..30), so a seed gives the same draws
// on every machine.
#pragma once
#include <cstdint>

namespace sumwick {

class RandomGenerator {
 public:
  void setRandomSeed(uint32_t seed) { state_ = seed; }
  // 0..32767
  int next();
  // Negative bounds count as 0, bounds in either order, both included;
  // equal bounds give that bound and take no output.
  int32_t randomInRange(int32_t a, int32_t b);
  uint32_t state() const { return state_; }

 private:
  uint32_t state_ = 0;
};

}  // namespace sumwick
