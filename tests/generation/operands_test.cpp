/*
 * Tests operand drawing: how the two range boxes are read and parsed into bounds, which values
 * draws reach, the ordered pair that records both draws, halving, and the decimal suffixes drawn
 * from a clock-seeded generator. Range parsing never fails: unparsable, negative or overflowing
 * text counts as 0, and reversed bounds are swapped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "common/worksheet_options.h"
#include "generation/generate_worksheet.h"
#include "generation/operands.h"
#include "harness/fakes.h"

namespace sumwick {
namespace {

struct Drawn {
  int lowest = INT_MAX, highest = INT_MIN;
};

// Draws from many seeds and reports the smallest and largest number seen.
Drawn drawMany(const std::string& from, const std::string& to) {
  fake::Controls controls;
  controls.setRange(from, to);
  ProgramState state;
  DrawContext ctx{controls, state};
  Drawn d;
  // 1500 seeds spaced by a prime multiplier, enough to reach both ends of every range below.
  for (uint32_t seed = 0; seed < 1500; ++seed) {
    state.random.setRandomSeed(seed * 7919u);
    const std::string text = drawOperand(ctx);
    EXPECT_EQ(text, std::to_string(std::stoll(text))) << "plain decimal";
    const int v = std::stoi(text);
    d.lowest = std::min(d.lowest, v);
    d.highest = std::max(d.highest, v);
  }
  return d;
}

TEST(Operands, RangeTextsGiveTheseDraws) {
  struct Case {
    std::string from, to;
    int lowest, highest;
  } cases[] = {
      {"1", "100", 1, 100},
      {"100", "1", 1, 100},
      {"7", "7", 7, 7},
      {"-10", "10", 0, 10},
      {"-10", "-5", 0, 0},
      {"", "20", 0, 20},
      {"abc", "xyz", 0, 0},
      {"3.9", "10.9", 3, 10},
      {"-0.5", "4", 0, 4},
      {"１", "１００", 1, 100},
      {"12abc", "12", 12, 12},
      // Hostile texts: never a crash, always a number in range.
      {"2147483648", "5", 0, 5},     // wraps negative, counts as 0
      {"4294967295", "5", 0, 5},
      {"4294967303", "7", 7, 7},     // 2^32 + 7 counts as 7
      {"100000000000000000000", "3", 0, 3},
      {"1e2", "1E2", 100, 100},
      {"+5", "-5", 0, 5},
      {"\xFF\xFE\x81", "9", 0, 9},   // broken double-byte sequences
  };
  // Rules the cases show: reversed bounds are swapped, negatives and non-numbers become 0, and
  // fractions are truncated. Full-width digits and an exponent are read, and parsing stops at the
  // first non-digit. Oversized values wrap modulo 2^32 before the negative check.
  for (const auto& c : cases) {
    const Drawn d = drawMany(c.from, c.to);
    EXPECT_EQ(d.lowest, c.lowest) << c.from.substr(0, 20) << ".." << c.to;
    EXPECT_EQ(d.highest, c.highest) << c.from.substr(0, 20) << ".." << c.to;
  }
}

TEST(Operands, WideRangesReachOnlyTheGeneratorsSpan) {
  fake::Controls controls;
  ProgramState state;
  DrawContext ctx{controls, state};
  controls.setRange("0", "2147483647");
  state.random.setRandomSeed(0);
  int highest = 0;
  for (int i = 0; i < 200000; ++i) highest = std::max(highest, drawOperandValue(ctx));
  // Even with an upper bound of INT_MAX, no draw exceeds 32767, the generator's largest output.
  EXPECT_EQ(highest, 32767);
  controls.setRange(std::string(100000, '9'), "4");  // 100 kB of digits: too large, counts as 0
  EXPECT_LE(drawOperandValue(ctx), 4);
}

TEST(Operands, EqualBoundsTakeNoOutputAndBoxesAreReadEveryDraw) {
  fake::Controls controls;
  controls.setRange("7", "7");
  ProgramState state;
  state.random.setRandomSeed(99);
  DrawContext ctx{controls, state};
  controls.reads.clear();
  EXPECT_EQ(drawOperand(ctx), "7");
  EXPECT_EQ(drawOperand(ctx), "7");
  EXPECT_EQ(state.random.state(), 99u);
  // Each draw reads the lower box and then the upper box, and equal bounds return the value
  // without advancing the generator.
  const std::vector<std::string> expected = {"编辑框1", "编辑框2", "编辑框1", "编辑框2"};
  EXPECT_EQ(controls.reads, expected);
}

TEST(Operands, OrderedPairTiesGoToTheSecondDraw) {
  fake::Controls controls;
  ProgramState state;
  DrawContext ctx{controls, state};
  struct Case {
    long long first, second;
    const std::string* larger;
  } cases[] = {{12, 30, &state.secondDraw}, {30, 12, &state.firstDraw}, {5, 5, &state.secondDraw}};
  for (const auto& c : cases) {
    controls.queueDraws({c.first, c.second});
    OrderedPair pair = drawOrderedPair(ctx);
    EXPECT_EQ(state.firstDraw, std::to_string(c.first));
    EXPECT_EQ(state.secondDraw, std::to_string(c.second));
    // larger refers to one of the two state strings; on a tie it is secondDraw.
    EXPECT_EQ(&pair.larger, c.larger);
    EXPECT_NE(&pair.larger, &pair.smaller);
  }
}

TEST(Operands, HalfDown) {
  const std::pair<int, const char*> cases[] = {{0, "0"}, {1, "0"}, {2, "1"}, {7, "3"}, {100, "50"},
                                               {INT_MAX, "1073741823"}};
  for (auto [value, half] : cases) {
    EXPECT_EQ(halfDown(value), half);
    // The string overload parses the value and halves it the same way.
    EXPECT_EQ(halfDown(std::to_string(value)), half);
  }
}

TEST(DecimalSuffixes, DrawnAfterReseedingWithTheChosenPlaces) {
  fake::Controls controls;
  fake::FixedClock clock;
  ProgramState state;
  struct Case {
    const char* places;
    int lower, upper;
  } cases[] = {{"1", 1, 9}, {"2", 10, 99}, {"3", 100, 999}, {"4", 1000, 9999}, {"5", 10000, 99999}};
  for (const auto& c : cases) {
    controls.setDecimals(true, c.places);
    clock.ticks = 4242;
    drawDecimalSuffixes(state, controls, clock);
    RandomGenerator reference;
    reference.setRandomSeed(4242);
    // Places p give the range 10^(p-1) to 10^p - 1. Both suffixes are drawn from a generator
    // reseeded with the clock's ticks, the first suffix first.
    const int first = reference.randomInRange(c.lower, c.upper);
    const int second = reference.randomInRange(c.lower, c.upper);
    EXPECT_EQ(state.decimalSuffixFirst, "." + std::to_string(first));
    EXPECT_EQ(state.decimalSuffixSecond, "." + std::to_string(second));
    EXPECT_EQ(state.random.state(), reference.state());
    EXPECT_EQ(state.decimalSuffixFirst.size(), 1u + c.places[0] - '0');
  }
}

TEST(DecimalSuffixes, OffEmptiesBothAndInvalidPlacesKeepThem) {
  fake::Controls controls;
  fake::FixedClock clock;
  ProgramState state;
  controls.setDecimals(true, "2");
  drawDecimalSuffixes(state, controls, clock);
  const std::string first = state.decimalSuffixFirst;
  ASSERT_EQ(first.size(), 3u);

  controls.setDecimals(true, "7");
  clock.ticks = 77;
  drawDecimalSuffixes(state, controls, clock);
  EXPECT_EQ(state.decimalSuffixFirst, first);
  // An out-of-range places value still reseeds from the clock but leaves both suffixes as they
  // were.
  EXPECT_EQ(state.random.state(), 77u) << "reseeded, nothing drawn";

  controls.setDecimals(false, "2");
  drawDecimalSuffixes(state, controls, clock);
  EXPECT_EQ(state.decimalSuffixFirst, "");
  EXPECT_EQ(state.decimalSuffixSecond, "");
  // Turning decimals off does not reseed: the state still holds the 77 from the previous call.
  EXPECT_EQ(state.random.state(), 77u);
}

TEST(DecimalSuffixes, FivePlacesStayBelow42768) {
  fake::Controls controls;
  controls.setDecimals(true, "5");
  fake::FixedClock clock;
  ProgramState state;
  for (uint32_t t = 0; t < 3000; ++t) {
    clock.ticks = t * 104729u;
    drawDecimalSuffixes(state, controls, clock);
    const int digits = std::stoi(state.decimalSuffixFirst.substr(1));
    EXPECT_GE(digits, 10000);
    // 42767 is 10000 plus 32767, the largest generator output seen in
    // WideRangesReachOnlyTheGeneratorsSpan, so five-place suffixes stay within 10000 to 42767.
    EXPECT_LE(digits, 42767);
  }
}

}  // namespace
}  // namespace sumwick
