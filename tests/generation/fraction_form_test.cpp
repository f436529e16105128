/*
 * Tests FractionForm's 'n / d =' text, where d is the larger of two draws and n is the smaller
 * draw halved and rounded down. Decimal suffixes are ignored. Both raw draws are kept in firstDraw
 * and secondDraw. Non-numeric, empty or all-negative ranges give '0 / 0 ='.
 */
#include "generation/fraction_form.h"

#include <gtest/gtest.h>

#include <string>

#include "form_fixture.h"

namespace sumwick {
namespace {

using testing::Draws;
using testing::FormFixture;

TEST(FractionForm, HalfTheSmallerOverTheLarger) {
  struct Case {
    long long first;
    long long second;
    std::string text;
  };
  const Case cases[] = {
      {37, 84, "18 / 84 ="},  // second draw is the denominator
      {84, 37, "18 / 84 ="},  // first draw is
      {12, 12, "6 / 12 ="},   // a tie: one half, never reduced
      {84, 84, "42 / 84 ="},
      {7, 20, "3 / 20 ="},    // odd halves round down
      {1, 9, "0 / 9 ="},
      {9, 0, "0 / 9 ="},
      {0, 0, "0 / 0 ="},
  };
  for (const Case& c : cases) {
    FormFixture f(Draws{c.first, c.second});
    f.state.decimalSuffixFirst = ".4";
    f.state.decimalSuffixSecond = ".7";
    EXPECT_EQ(FractionForm(f.ctx), c.text) << c.first << "," << c.second;
    EXPECT_EQ(f.drawsTaken(), 2);
    EXPECT_EQ(f.state.firstDraw, std::to_string(c.first));
    EXPECT_EQ(f.state.secondDraw, std::to_string(c.second));
  }
}

TEST(FractionForm, RangeTexts) {
  struct Case {
    const char* from;
    const char* to;
    std::string text;
  };
  const Case cases[] = {
      {"5", "5", "2 / 5 ="},
      {"1", "1", "0 / 1 ="},
      {"2147483647", "2147483647", "1073741823 / 2147483647 ="},
      {"abc", "xyz", "0 / 0 ="},
      {"", "", "0 / 0 ="},
      {"-10", "-1", "0 / 0 ="},
  };
  // Equal bounds give the same draw twice, so 5..5 becomes 5 halved to 2 over 5, and INT_MAX
  // halves to 1073741823 over itself.
  for (const Case& c : cases) {
    FormFixture f(c.from, c.to);
    f.state.random.setRandomSeed(42);
    EXPECT_EQ(FractionForm(f.ctx), c.text) << c.from << ".." << c.to;
    EXPECT_EQ(f.state.random.state(), 42u) << "equal bounds take no random output";
  }
}

TEST(FractionForm, NeverAboveOneHalf) {
  FormFixture f("0", "100");
  f.state.random.setRandomSeed(1);
  for (int i = 0; i < 200; ++i) {
    const std::string text = FractionForm(f.ctx);
    // stoll stops at the first blank, so it reads the numerator; the denominator is parsed from
    // just after the slash.
    const long long n = std::stoll(text), l = std::stoll(text.substr(text.find('/') + 1));
    EXPECT_LE(2 * n, l) << text;
    EXPECT_EQ(text.back(), '=');
  }
}

}  // namespace
}  // namespace sumwick
