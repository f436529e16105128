/*
 * Tests validateOptions, which checks the controls in a fixed order and, on the first failure,
 * shows exactly one message and returns false. The checks, numbered as indexes into kMessages,
 * are: no question kind, decimals on with no places, places outside 1 to 5, more than 3 places on
 * a 30-question sheet, and then one check per kind that refuses decimals.
 */
#include <gtest/gtest.h>

#include "common/question_kind.h"
#include "common/worksheet_options.h"
#include "generation/validate_options.h"
#include "harness/fakes.h"

namespace sumwick {
namespace {

using namespace WorksheetOptions;

// Index 0 is empty so that a case's check number indexes its message directly.
const std::string kMessages[] = {
    "",
    "没有选择要生成的加、减、乘、除、分数、连续加减法题库！",
    "没有输入生成 几位小数点！",
    "支持输入的小数点位数范围 1－－5位 之间！",
    "30题的作业，小数点如果大于3位，将无法显示出来！",
    "连续加减法题型不支持小数点生成！",
    "连续加减法题型不支持小数点生成！",
    "分数题型不支持小数点生成！",
    "逆向题型不支持小数点生成！",
    "逆向题型不支持小数点生成！",
    "分解题型不支持小数点生成！",
};

TEST(ValidateOptions, MessagesAndTitlesAreByteExact) {
  // Lengths are in bytes, with each Chinese or full-width character taking two.
  const size_t lengths[] = {0, 54, 25, 40, 47, 32, 32, 26, 26, 26, 26};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(kMessages[i].size(), lengths[i]) << i;
  // The first 12 characters take 24 bytes, so the range text starts at byte 24.
  EXPECT_EQ(kMessages[3].substr(24, 2), " 1");
  EXPECT_EQ(kMessages[3].substr(26, 4), "\xA3\xAD\xA3\xAD");  // two full-width hyphens
}

struct Case {
  const char* what;
  void (*setup)(fake::Controls&);
  int check;  // 0: passes
};

const Case kCases[] = {
    {"defaults", [](fake::Controls&) {}, 0},
    {"no kind", [](fake::Controls& c) { c.check(kindBoxName(QuestionKind::Addition), false); }, 1},
    {"no kind beats empty places with decimals",
     [](fake::Controls& c) {
       c.check(kindBoxName(QuestionKind::Addition), false);
       c.setDecimals(true, "");
     },
     1},
    {"decimals, empty places", [](fake::Controls& c) { c.setDecimals(true, ""); }, 2},
    {"no decimals, empty places", [](fake::Controls& c) { c.setDecimals(false, ""); }, 3},
    {"places 0", [](fake::Controls& c) { c.setDecimals(false, "0"); }, 3},
    {"places -", [](fake::Controls& c) { c.setDecimals(false, "-"); }, 3},
    {"places 6", [](fake::Controls& c) { c.setDecimals(true, "6"); }, 3},
    {"places 9", [](fake::Controls& c) { c.setDecimals(false, "9"); }, 3},
    {"negative places pass", [](fake::Controls& c) { c.setDecimals(false, "-1"); }, 0},
    {"places 5", [](fake::Controls& c) { c.setDecimals(true, "5"); }, 0},
    {"30 questions, 3 places", [](fake::Controls& c) { c.selectCount(30); c.setDecimals(true, "3"); }, 0},
    {"30 questions, 4 places", [](fake::Controls& c) { c.selectCount(30); c.setDecimals(true, "4"); }, 4},
    {"30 questions, 5 places, no decimals",
     [](fake::Controls& c) { c.selectCount(30); c.setDecimals(false, "5"); }, 4},
    {"24 questions, 5 places", [](fake::Controls& c) { c.selectCount(24); c.setDecimals(true, "5"); }, 0},
};

TEST(ValidateOptions, FirstFailingCheckShows) {
  // Places are checked even with decimals off, so an empty or out-of-range places box fails check
  // 3 without decimals, and the 30-question check applies without decimals too.
  for (const Case& c : kCases) {
    fake::Controls controls;
    c.setup(controls);
    fake::Messages messages;
    // The return value is true exactly when the case expects check 0.
    EXPECT_EQ(validateOptions(controls, messages), c.check == 0) << c.what;
    if (c.check == 0) {
      EXPECT_TRUE(messages.shown.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(messages.shown.size(), 1u) << c.what;
    EXPECT_EQ(messages.shown[0].first, kMessages[c.check]) << c.what;
    // Captions for checks 1 to 3 end with a blank; the later ones do not.
    EXPECT_EQ(messages.shown[0].second, c.check <= 3 ? "提示： " : "提示：") << c.what;
  }
}

TEST(ValidateOptions, KindsThatRefuseDecimals) {
  const QuestionKind kinds[] = {QuestionKind::ChainedAddition, QuestionKind::ChainedAddSub,
                                QuestionKind::Fraction,        QuestionKind::ReverseAddition,
                                QuestionKind::ReverseSubtraction, QuestionKind::Decomposition};
  // The kinds are listed in the order of their messages, at index 5 + i.
  for (int i = 0; i < 6; ++i) {
    fake::Controls controls;
    controls.selectKind(kinds[i]);
    fake::Messages messages;
    // Each of these kinds passes on its own; only adding decimals makes it fail with its kind's
    // message.
    EXPECT_TRUE(validateOptions(controls, messages));
    controls.setDecimals(true, "2");
    EXPECT_FALSE(validateOptions(controls, messages));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, kMessages[5 + i]);
    EXPECT_EQ(messages.shown[0].second, "提示：");
  }
  // The mixed kinds take decimals.
  fake::Controls controls;
  controls.selectKind(QuestionKind::FourOpMixed);
  controls.setDecimals(true, "2");
  fake::Messages messages;
  EXPECT_TRUE(validateOptions(controls, messages));
}

TEST(ValidateOptions, ReadsTheBoxesInCheckOrder) {
  fake::Controls controls;
  controls.selectCount(30);
  fake::Messages messages;
  ASSERT_TRUE(validateOptions(controls, messages));
  // Kind check stops at the first checked box; the places box is not read
  // for check 2 without decimals, twice for check 3 and once for check 4.
  const std::vector<std::string> expected = {
      "选择框1", "单选框5", "编辑框3", "编辑框3", "单选框3", "编辑框3",
      "选择框8", "选择框9", "选择框10", "选择框11", "选择框12", "选择框13"};
  EXPECT_EQ(controls.reads, expected);
}

}  // namespace
}  // namespace sumwick
