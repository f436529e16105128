/*
 * Tests the chained addition and addition-subtraction texts through FormFixture, fed either listed
 * draws whose use is counted or bounds with a seeded generator, pinning terms per sheet size, sign
 * pattern per position, the pair's ordering and halving, and outputs taken.
 */
#include "generation/chained_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/random.h"
#include "form_fixture.h"

namespace sumwick {
namespace {

using testing::Draws;
using testing::FormFixture;

// --- ChainedAddition ---

TEST(ChainedAddition, FiveTermsOn18And24FourOn30) {
  struct Case {
    int count;
    std::string text;
    int draws;
  };
  // A 30 question sheet types four terms and takes one draw fewer; 18 and 24 take all five.
  for (const Case& c : {Case{18, "12 + 7 + 30 + 5 + 41 =", 5}, Case{24, "12 + 7 + 30 + 5 + 41 =", 5},
                        Case{30, "12 + 7 + 30 + 5 =", 4}}) {
    FormFixture f(Draws{12, 7, 30, 5, 41});
    EXPECT_EQ(chainedAdditionQuestion(c.count, f.ctx), c.text) << c.count;
    EXPECT_EQ(f.drawsTaken(), c.draws) << c.count;
  }
}

TEST(ChainedAddition, EqualAndNonNumericBounds) {
  struct Case {
    const char* from;
    const char* to;
    int count;
    std::string text;
  };
  // Equal bounds give the bound without drawing; non-numeric bounds both read as 0, so they are
  // equal too and every term is 0.
  for (const Case& c : {Case{"5", "5", 18, "5 + 5 + 5 + 5 + 5 ="}, Case{"5", "5", 30, "5 + 5 + 5 + 5 ="},
                        Case{"abc", "xyz", 24, "0 + 0 + 0 + 0 + 0 ="}}) {
    FormFixture f(c.from, c.to);
    f.state.random.setRandomSeed(99);
    EXPECT_EQ(chainedAdditionQuestion(c.count, f.ctx), c.text);
    EXPECT_EQ(f.state.random.state(), 99u) << "equal bounds take no random output";
  }
}

// --- ChainedAddSub ---

TEST(ChainedAddSub, PatternByPositionAndSheetSize) {
  using P = ChainPattern;
  struct Case {
    int count;
    int q;
    P pattern;
    std::string text;  // range 7 to 7
  };
  // With every draw 7, each halved term is 7 / 2 = 3, so the texts differ only in where the 3s
  // stand and their signs.
  const std::string a = "7 + 7 - 3 + 7 - 3 =", b = "7 + 7 + 7 - 3 - 3 =", cc = "7 + 7 - 3 + 7 + 3 =";
  const std::string a4 = "7 + 7 - 3 + 7 =", b4 = "7 + 7 + 7 - 3 =";
  const Case cases[] = {
      {18, 1, P::ChainPatternA, a},    {18, 7, P::ChainPatternA, a},    {18, 8, P::ChainPatternB, b},
      {18, 14, P::ChainPatternB, b},   {18, 15, P::ChainPatternC, cc},  {18, 18, P::ChainPatternC, cc},
      {24, 7, P::ChainPatternA, a},    {24, 8, P::ChainPatternB, b},    {24, 14, P::ChainPatternB, b},
      {24, 15, P::ChainPatternC, cc},  {24, 24, P::ChainPatternC, cc},  {30, 1, P::ChainPatternA4, a4},
      {30, 7, P::ChainPatternA4, a4},  {30, 8, P::ChainPatternB4, b4},  {30, 14, P::ChainPatternB4, b4},
      {30, 15, P::ChainPatternC4, a4}, {30, 30, P::ChainPatternC4, a4},
  };
  // On each sheet size questions 1 to 7 get the first pattern, 8 to 14 the second and 15 onward
  // the third; on 30 question sheets the third four-term pattern types the first one's text.
  for (const Case& c : cases) {
    EXPECT_EQ(chainPatternAt(c.q, c.count), c.pattern) << c.count << " q" << c.q;
    FormFixture f("7", "7");
    EXPECT_EQ(chainedAddSubQuestion(c.q, c.count, f.ctx), c.text) << c.count << " q" << c.q;
  }
}

TEST(ChainedAddSub, WorkedDraws) {
  struct Case {
    Draws draws;  // firstDraw, secondDraw, c, d, e
    int count;
    int q;
    std::string text;
  };
  // The larger of the pair, 57, leads and half the smaller, 41 / 2 = 20, is subtracted; 12 and 33
  // are added as drawn; 91 / 2 = 45 ends the chain, subtracted in patterns A and B, added in C.
  const Draws worked = {41, 57, 12, 33, 91};
  const Case cases[] = {
      {worked, 18, 1, "57 + 12 - 20 + 33 - 45 ="},
      {worked, 18, 8, "57 + 12 + 33 - 20 - 45 ="},
      {worked, 18, 15, "57 + 12 - 20 + 33 + 45 ="},
      {worked, 30, 1, "57 + 12 - 20 + 33 ="},
      {worked, 30, 8, "57 + 12 + 33 - 20 ="},
      {worked, 30, 15, "57 + 12 - 20 + 33 ="},
      // The pair in the other order gives the same question.
      {{57, 41, 12, 33, 91}, 24, 1, "57 + 12 - 20 + 33 - 45 ="},
      // Larger first, half the smaller subtracted: 3 then 8.
      {{3, 8, 2, 4, 6}, 24, 8, "8 + 2 + 4 - 1 - 3 ="},
      // Odd halves round down: h(1) = 0, h(7) = 3, h(0) = 0.
      {{1, 9, 2, 4, 7}, 18, 1, "9 + 2 - 0 + 4 - 3 ="},
      {{0, 0, 0, 0, 1}, 18, 15, "0 + 0 - 0 + 0 + 0 ="},
      // A chain below zero is typed as drawn.
      {{1, 1, 1, 1, 100}, 18, 1, "1 + 1 - 0 + 1 - 50 ="},
  };
  for (const Case& c : cases) {
    FormFixture f(c.draws);
    EXPECT_EQ(chainedAddSubQuestion(c.q, c.count, f.ctx), c.text) << c.text;
    // A four-term question never draws e.
    EXPECT_EQ(f.drawsTaken(), c.count == 30 ? 4 : 5) << c.text;
    // The pair stays as drawn, unsorted.
    EXPECT_EQ(f.state.firstDraw, std::to_string(c.draws[0]));
    EXPECT_EQ(f.state.secondDraw, std::to_string(c.draws[1]));
  }
}

// Against the real generator: the draws come in the order pair, c, d, e and a
// 30 question sheet never takes a fifth output.
TEST(ChainedAddSub, DrawsFromTheGeneratorInOrder) {
  for (int count : {18, 24, 30}) {
    FormFixture f("1", "100");
    f.state.random.setRandomSeed(20240611);
    RandomGenerator ref;
    ref.setRandomSeed(20240611);
    std::vector<int> d;
    // Same bounds and seed: the reference draws what the question should take, and the matching
    // final state shows it took no extra output.
    for (int i = 0; i < (count == 30 ? 4 : 5); ++i) d.push_back(ref.randomInRange(1, 100));
    const int larger = std::max(d[0], d[1]), smaller = std::min(d[0], d[1]);
    std::string expected = std::to_string(larger) + " + " + std::to_string(d[2]) + " - " +
                           std::to_string(smaller / 2) + " + " + std::to_string(d[3]);
    expected += count == 30 ? " =" : " - " + std::to_string(d[4] / 2) + " =";

    EXPECT_EQ(chainedAddSubQuestion(1, count, f.ctx), expected) << count;
    EXPECT_EQ(f.state.random.state(), ref.state()) << count;
  }
}

TEST(ChainedAddSub, NonNumericBoundsGiveZeros) {
  FormFixture f("abc", "xyz");
  // Bounds that read as 0 leave every term 0, the signs still set by position: question 3 of 18
  // and 20 of 30.
  EXPECT_EQ(chainedAddSubQuestion(3, 18, f.ctx), "0 + 0 - 0 + 0 - 0 =");
  EXPECT_EQ(chainedAddSubQuestion(20, 30, f.ctx), "0 + 0 - 0 + 0 =");
}

// --- Both chained kinds ---

TEST(ChainedKinds, EmptyTheDecimalSuffixesAndShowNone) {
  // Kind 0 is chained addition, kind 1 add-sub asked as the sheet's last question; both clear
  // leftover decimal suffixes and type whole numbers with no blank at either end.
  for (int kind = 0; kind < 2; ++kind) {
    for (int count : {18, 30}) {
      FormFixture f("1", "100");
      f.state.decimalSuffixFirst = ".4";
      f.state.decimalSuffixSecond = ".75";
      const std::string text =
          kind == 0 ? chainedAdditionQuestion(count, f.ctx) : chainedAddSubQuestion(count, count, f.ctx);
      EXPECT_EQ(text.find('.'), std::string::npos) << text;
      EXPECT_EQ(text.back(), '=') << "no trailing blank: " << text;
      EXPECT_NE(text.front(), ' ');
      EXPECT_EQ(f.state.decimalSuffixFirst, "");
      EXPECT_EQ(f.state.decimalSuffixSecond, "");
    }
  }
}

TEST(ChainedKinds, ReversedBoundsDrawLikeOrderedOnes) {
  FormFixture forward("1", "100"), reversed("100", "1");
  forward.state.random.setRandomSeed(7);
  reversed.state.random.setRandomSeed(7);
  // randomInRange takes its bounds in either order, so reversed bounds draw the same outputs.
  EXPECT_EQ(chainedAddSubQuestion(9, 24, forward.ctx), chainedAddSubQuestion(9, 24, reversed.ctx));
  EXPECT_EQ(chainedAdditionQuestion(24, forward.ctx), chainedAdditionQuestion(24, reversed.ctx));
}

}  // namespace
}  // namespace sumwick
