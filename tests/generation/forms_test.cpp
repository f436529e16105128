/*
 * Tests three things: the two-operand question texts, the per-position form schedule of mixed
 * sheets, and the title and footer lines. Queued draws on the fake controls fix each operand, and
 * range texts with a seeded generator cover real draws. Sums and products keep the draw order.
 * Differences and quotients write the larger draw first, and each decimal suffix stays with its
 * written place, not with its draw.
 */
#include <gtest/gtest.h>

#include "generation/mixed_forms.h"
#include "generation/question_text.h"
#include "generation/title_footer.h"
#include "generation/two_operand_forms.h"
#include "harness/fakes.h"

namespace sumwick {
namespace {

using F = QuestionForm;

struct FormsTest : ::testing::Test {
  fake::Controls controls;
  ProgramState state;
  DrawContext ctx{controls, state};

  // Queues a then b as the next two draws and sets the suffixes of the first and second written
  // operands, so the expected text does not depend on the generator.
  std::string build(F form, long long a, long long b, const char* dA = "", const char* dB = "") {
    state.decimalSuffixFirst = dA;
    state.decimalSuffixSecond = dB;
    controls.queueDraws({a, b});
    return twoOperandQuestion(form, ctx);
  }
};

TEST_F(FormsTest, WorkedCases) {
  struct Case {
    F form;
    long long a, b;
    const char *dA, *dB, *text;
  } cases[] = {
      {F::SumForm, 23, 71, "", "", "23 + 71 ="},
      {F::SumForm, 23, 71, ".52", ".08", "23.52 + 71.08 ="},
      {F::ProductForm, 23, 71, "", "", "23 × 71 ="},
      {F::ProductForm, 0, 0, ".5", ".6", "0.5 × 0.6 ="},
      {F::DifferenceForm, 23, 71, "", "", "71 - 23 ="},
      {F::DifferenceForm, 23, 71, ".52", ".08", "71.52 - 23.08 ="},
      {F::DifferenceForm, 71, 23, ".52", ".08", "71.52 - 23.08 ="},
      {F::QuotientForm, 23, 71, "", "", "71 ÷ 23 ="},
      {F::QuotientForm, 23, 71, ".52", ".08", "71.52 ÷ 23.08 ="},
      {F::QuotientForm, 7, 0, "", "", "7 ÷ 0 ="},
      {F::DifferenceForm, 12, 30, ".4", ".7", "30.4 - 12.7 ="},
      {F::DifferenceForm, 5, 5, ".2", ".7", "5.2 - 5.7 ="},  // equal draws keep the order of places
  };
  for (const auto& c : cases) EXPECT_EQ(build(c.form, c.a, c.b, c.dA, c.dB), c.text);
  // '71 - 23 =' is 9 bytes. The quotient text is 16 because ÷ takes two bytes in the source's
  // double-byte encoding: 5 + 1 + 2 + 1 + 5 + 1 + 1.
  EXPECT_EQ(build(F::DifferenceForm, 23, 71).size(), 9u);
  EXPECT_EQ(build(F::QuotientForm, 23, 71, ".52", ".08").size(), 16u);
}

TEST_F(FormsTest, DrawsTakeTheGeneratorInWrittenOrder) {
  controls.setRange("1", "100");
  state.random.setRandomSeed(2024);
  RandomGenerator reference;
  reference.setRandomSeed(2024);
  // With range 1 to 100, each generator output becomes 1 + output % 100, and the first output goes
  // to the first operand.
  const int a = 1 + reference.next() % 100, b = 1 + reference.next() % 100;
  EXPECT_EQ(twoOperandQuestion(F::SumForm, ctx), std::to_string(a) + " + " + std::to_string(b) + " =");
  EXPECT_EQ(state.firstDraw, "") << "sums draw no ordered pair";
}

TEST_F(FormsTest, NonNumericRangeGivesZeros) {
  controls.setRange("abc", "xyz");
  EXPECT_EQ(twoOperandQuestion(F::DifferenceForm, ctx), "0 - 0 =");
  EXPECT_EQ(twoOperandQuestion(F::QuotientForm, ctx), "0 ÷ 0 =");
}

// Forms of one mixed sheet as a string: S sum, D difference, P product, Q quotient.
std::string schedule(QuestionKind kind, int n) {
  std::string s;
  // Indexes the letters by the form's enum value, so this relies on the forms being numbered 0 to
  // 3 as sum, difference, product, quotient.
  for (int q = 1; q <= n; ++q) s += "SDPQ"[static_cast<int>(mixedFormAt(kind, n, q))];
  return s;
}

TEST(MixedSchedule, ByKindAndSize) {
  using K = QuestionKind;
  EXPECT_EQ(schedule(K::AddSubMixed, 18), "SSSSSSSSSDDDDDDDDD");
  EXPECT_EQ(schedule(K::AddSubMixed, 24), "SSSSSSSSSDDDDDDDDDDDDDDD");
  // Strings are grouped by sheet row. Add/sub splits an 18 sheet in half, gives a 24 sheet nine
  // sums then fifteen differences, and interleaves the two on a 30 sheet.
  EXPECT_EQ(schedule(K::AddSubMixed, 30), "SSSSS" "SSSSD" "SSSDD" "DSSDS" "SDDDD" "DDDDD");
  EXPECT_EQ(schedule(K::MulDivMixed, 18), "PPPPPPPPPQQQQQQQQQ");
  EXPECT_EQ(schedule(K::MulDivMixed, 30), "PPPPP" "PPPPQ" "QQQQQ" "QQQQQ" "QQQQQ" "QQQQQ");
  // Each four-operation size opens with five sums, five differences and five products, and every
  // remaining question (3, 9 or 15) is a quotient.
  EXPECT_EQ(schedule(K::FourOpMixed, 18), "SSS" "SSD" "DDD" "DPP" "PPP" "QQQ");
  EXPECT_EQ(schedule(K::FourOpMixed, 24), "SSSS" "SDDD" "DDPP" "PPPQ" "QQQQ" "QQQQ");
  EXPECT_EQ(schedule(K::FourOpMixed, 30), "SSSSS" "DDDDD" "PPPPP" "QQQQQ" "QQQQQ" "QQQQQ");
}

TEST_F(FormsTest, MixedKindBuildsTheSingleKindsText) {
  controls.setDecimals(true, "2");
  for (auto [kind, single] : {std::pair{QuestionKind::FourOpMixed, QuestionKind::Division},
                              std::pair{QuestionKind::AddSubMixed, QuestionKind::Addition}}) {
    // Position 16 of 18 in the four-operation schedule is a quotient and position 1 of an add/sub
    // sheet is a sum, so each mixed call should match Division or Addition. Reseeding before each
    // call gives both calls the same draws.
    const int q = kind == QuestionKind::FourOpMixed ? 16 : 1;
    state.decimalSuffixFirst = ".11";
    state.decimalSuffixSecond = ".22";
    state.random.setRandomSeed(5);
    const std::string mixed = questionText(kind, q, 18, ctx);
    state.random.setRandomSeed(5);
    EXPECT_EQ(mixed, questionText(single, q, 18, ctx));
    EXPECT_NE(mixed.find(".11"), std::string::npos);
  }
}

TEST(TitleAndFooter, Bytes) {
  struct Case {
    QuestionKind kind;
    size_t bytes;
  } cases[] = {{QuestionKind::Addition, 71},      {QuestionKind::Division, 71},
               {QuestionKind::AddSubMixed, 75},   {QuestionKind::FourOpMixed, 79},
               {QuestionKind::ChainedAddSub, 77}, {QuestionKind::ReverseSubtraction, 75},
               {QuestionKind::Decomposition, 70}};
  // Byte counts in the double-byte encoding: the Addition title is 2 + 10 + 31 + 6 + 16 + 6 = 71,
  // and Decomposition has one blank fewer, giving 70.
  for (const auto& c : cases) EXPECT_EQ(titleLine(c.kind).size(), c.bytes);
  EXPECT_EQ(titleLine(QuestionKind::Addition),
            "  加法运算题" + std::string(31, ' ') + "姓名：" + std::string(16, ' ') + "评分：");
  EXPECT_EQ(titleLine(QuestionKind::Decomposition),
            "  分解运算题" + std::string(30, ' ') + "姓名：" + std::string(16, ' ') + "评分：");

  const std::string footer = parentSignatureFooter({2013, 3, 4, 15, 20, 11});
  EXPECT_EQ(footer, "家长签字：" + std::string(47, ' ') + "2013年3月4日");
  // The footer is 10 + 47 + 12 bytes, and the month and day are written without zero padding.
  EXPECT_EQ(footer.size(), 69u);
  EXPECT_EQ(parentSignatureFooter({2013, 12, 31, 0, 0, 0}),
            "家长签字：" + std::string(47, ' ') + "2013年12月31日");
}

}  // namespace
}  // namespace sumwick
