/*
 * Checks the two reverse forms against fixed and ranged draws. Each form takes two draws and shows
 * half the smaller one, rounded down, beside the larger one, with an empty bracket for the
 * unknown, whichever order the draws came in. The drawn texts are stored in the program state as
 * they were taken.
 */
#include "generation/reverse_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "form_fixture.h"

namespace sumwick {
namespace {

using testing::Draws;
using testing::FormFixture;

TEST(ReverseForms, BracketForTheMissingNumber) {
  struct Case {
    long long first;
    long long second;
    std::string addend;      // MissingAddendForm
    std::string subtrahend;  // MissingSubtrahendForm
  };
  // For 37 and 80, the smaller value 37 halves down to 18 and the larger value 80 is the result.
  // For 7 and 7 the known number is 3, and for 1 and 9 it is 0.
  const Case cases[] = {
      {37, 80, "18 + (     ) = 80", "80 - (     ) = 18"},
      {80, 37, "18 + (     ) = 80", "80 - (     ) = 18"},
      {7, 7, "3 + (     ) = 7", "7 - (     ) = 3"},
      {1, 9, "0 + (     ) = 9", "9 - (     ) = 0"},
      {0, 0, "0 + (     ) = 0", "0 - (     ) = 0"},
  };
  for (const Case& c : cases) {
    for (int form = 0; form < 2; ++form) {
      FormFixture f(Draws{c.first, c.second});
      // The suffixes are set so that a form which appended them would fail the text comparison.
      f.state.decimalSuffixFirst = ".4";
      f.state.decimalSuffixSecond = ".7";
      const std::string text = form == 0 ? MissingAddendForm(f.ctx) : MissingSubtrahendForm(f.ctx);
      EXPECT_EQ(text, form == 0 ? c.addend : c.subtrahend);
      EXPECT_EQ(f.drawsTaken(), 2);
      // The draws are kept in the order they were taken, not sorted: {80, 37} leaves "80" first.
      EXPECT_EQ(f.state.firstDraw, std::to_string(c.first));
      EXPECT_EQ(f.state.secondDraw, std::to_string(c.second));
    }
  }
}

TEST(ReverseForms, RangeTexts) {
  struct Case {
    const char* from;
    const char* to;
    std::string addend;
    std::string subtrahend;
  };
  const Case cases[] = {
      {"5", "5", "2 + (     ) = 5", "5 - (     ) = 2"},
      {"abc", "xyz", "0 + (     ) = 0", "0 - (     ) = 0"},
  };
  for (const Case& c : cases) {
    // A range of "5" to "5" gives 5 twice, so the known number is 2. Unreadable bounds give 0 and
    // 0.
    FormFixture f(c.from, c.to);
    f.state.random.setRandomSeed(5);
    EXPECT_EQ(MissingAddendForm(f.ctx), c.addend);
    EXPECT_EQ(MissingSubtrahendForm(f.ctx), c.subtrahend);
    // The generator's state is expected to read 5 again after both forms have run.
    EXPECT_EQ(f.state.random.state(), 5u);
  }
}

// The answer L - h(S) is never negative and lies between half of L rounded
// up and L itself.
TEST(ReverseForms, AnswerBetweenHalfOfLargerAndLarger) {
  FormFixture f("0", "100");
  f.state.random.setRandomSeed(3);
  for (int i = 0; i < 200; ++i) {
    const std::string text = MissingAddendForm(f.ctx);
    const long long h = std::stoll(text), l = std::stoll(text.substr(text.rfind(' ') + 1));
    // The fixed part " + (     ) = " is 3 + 7 + 3 = 13 characters.
    EXPECT_EQ(text.size(), std::to_string(h).size() + std::to_string(l).size() + 13);
    // For l = 9, h is at most 4, so the answer is at least 5, which is (9 + 1) / 2.
    EXPECT_GE(l - h, (l + 1) / 2) << text;
    EXPECT_LE(l - h, l) << text;
  }
}

}  // namespace
}  // namespace sumwick
