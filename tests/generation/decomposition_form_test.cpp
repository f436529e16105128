/*
 * Checks DecompositionForm's cell text: a run of blanks followed by one drawn number, with eight
 * blanks for question 1 and nine for any other question, and the decimal suffixes left out. Each
 * call takes exactly one draw, and when both range boxes hold the same text the generator state
 * stays as seeded.
 */
#include "generation/decomposition_form.h"

#include <gtest/gtest.h>

#include <string>

#include "form_fixture.h"

namespace sumwick {
namespace {

using testing::Draws;
using testing::FormFixture;

TEST(DecompositionForm, LeadOfBlanksThenTheNumber) {
  struct Case {
    int q;
    long long drawn;
    std::string text;
  };
  const Case cases[] = {
      {1, 37, "        37"},      // 8 blanks in the indented first cell
      {2, 37, "         37"},     // 9 everywhere else
      {4, 0, "         0"},
      {24, 100, "         100"},
  };
  for (const Case& c : cases) {
    FormFixture f(Draws{c.drawn});
    f.state.decimalSuffixFirst = ".4";
    EXPECT_EQ(DecompositionForm(c.q, f.ctx), c.text) << c.q;
    EXPECT_EQ(f.drawsTaken(), 1);
  }
}

TEST(DecompositionForm, RangeTexts) {
  struct Case {
    const char* from;
    const char* to;
    std::string first;  // position 1
    std::string other;  // positions 2 to 24
  };
  const Case cases[] = {
      {"5", "5", "        5", "         5"},
      {"abc", "xyz", "        0", "         0"},
  };
  for (const Case& c : cases) {
    FormFixture f(c.from, c.to);
    f.state.random.setRandomSeed(11);
    EXPECT_EQ(DecompositionForm(1, f.ctx), c.first);
    // Questions 2 to 24 all share the nine-blank lead; the seed check after the loop shows that
    // none of these calls used random output.
    for (int q = 2; q <= 24; ++q) EXPECT_EQ(DecompositionForm(q, f.ctx), c.other) << q;
    EXPECT_EQ(f.state.random.state(), 11u);
  }
}

}  // namespace
}  // namespace sumwick
