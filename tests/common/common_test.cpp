/*
 * Tests the shared helpers: code page 936 conversions, also from many threads, the lenient
 * leading-number reader, 32-bit wrapping, tolerance comparisons, date texts, the seeded generator
 * with its range rules, and the question kind captions.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include "common/date_time.h"
#include "common/numbers.h"
#include "common/question_kind.h"
#include "common/random.h"
#include "common/texts.h"

namespace sumwick {
namespace {

// Passes only when the narrow execution character set is code page 936; UTF-8 and UTF-16 come only
// from the conversion functions.
TEST(Texts, LiteralsAreCodePage936AndConvertAtTheEdges) {
  EXPECT_EQ(std::string("加法"), "\xBC\xD3\xB7\xA8");
  EXPECT_EQ(std::string(" × "), "\x20\xA1\xC1\x20");
  EXPECT_EQ(std::string(" ÷ "), "\x20\xA1\xC2\x20");
  EXPECT_EQ(gbkToUtf8("加法"), "\xE5\x8A\xA0\xE6\xB3\x95");
  EXPECT_EQ(utf8ToGbk("\xE5\x8A\xA0\xE6\xB3\x95"), "加法");
  EXPECT_EQ(gbkToUtf16("a加"), std::u16string(u"a\u52A0"));
  EXPECT_EQ(utf16ToGbk(u"a\u52A0"), "a加");
  // A broken sequence never stops a conversion.
  EXPECT_EQ(gbkToUtf8("a\xFF" "b"), "a?b");
}

// Plain ASCII takes a short way, the rest goes through iconv: both must give
// the same texts, whatever comes before or after, and a text that cannot be
// converted gets a '?' for each unit that fails.
TEST(Texts, AsciiAndOtherTextsConvertAlikeInEveryDirection) {
  // Both texts are built with explicit lengths: ascii holds control bytes at both ends of the
  // ASCII range, and withNul keeps an embedded NUL that a plain literal would cut off.
  const std::string ascii("\x01" "0-9 =\x7F", 8);
  const std::string withNul("1\0" "2", 3);
  for (const std::string& gbk : {std::string(), ascii, withNul, "12" + std::string("加") + "3", "加" + ascii}) {
    const std::u16string utf16 = gbkToUtf16(gbk);
    EXPECT_EQ(utf8ToGbk(gbkToUtf8(gbk)), gbk);
    EXPECT_EQ(utf16ToGbk(utf16), gbk);
    // Each text holds at most one 加, two bytes but one UTF-16 unit: "12加3" is 5 bytes and 4 units.
    EXPECT_EQ(utf16.size(), gbk.size() - (gbk.find("加") == std::string::npos ? 0 : 1));
  }
  EXPECT_EQ(gbkToUtf16(withNul), std::u16string(u"1\0" "2", 3));
  EXPECT_EQ(utf8ToGbk("1\xE5\x8A" "2"), "1??2");  // a sequence cut short
  EXPECT_EQ(utf16ToGbk(u"1\U0001F600" "2"), "1??2");  // not in code page 936
  EXPECT_EQ(gbkToUtf8("\xB7"), "?");  // a lead byte at the end
}

// The conversions keep state per thread: many threads at once get their own
// texts back.
TEST(Texts, ConvertFromManyThreadsAtOnce) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  // Eight threads each make 2000 round trips both ways; every changed text counts as wrong.
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&wrong, t] {
      const std::string text = "加法" + std::to_string(t);
      for (int i = 0; i < 2000; ++i)
        if (utf8ToGbk(gbkToUtf8(text)) != text || utf16ToGbk(gbkToUtf16(text)) != text) ++wrong;
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

struct NumberCase {
  const char* text;
  double value;
};

TEST(Numbers, ReadsTheLeadingNumber) {
  // Leading blanks are skipped and anything after the number is ignored; D or d marks an exponent
  // ("2D2" is 200), and a mark without digits is dropped ("2d" is 2); hex, inf and nan read as 0;
  // full-width digits and signs count as ASCII ones.
  const NumberCase cases[] = {
      {"", 0},          {"abc", 0},        {"12abc", 12},        {"  \t\n42", 42},
      {"-10", -10},     {"+7", 7},         {"3.9", 3.9},         {"-0.5", -0.5},
      {".5", 0.5},      {"5.", 5},         {"1.2.3", 1.2},       {"1e3", 1000},
      {"2D2", 200},     {"2d", 2},         {"1E+2", 100},        {"5e-1", 0.5},
      {"0x1F", 0},      {"inf", 0},        {"nan", 0},           {"-", 0},
      {"１００", 100},  {"－５", -5},      {"\xA1\xA1" "7", 7},  {"１.５", 1.5},
      {"加5", 0},       {"007", 7},        {"100", 100},
      {"999999999999999", 999999999999999}, {"12345678901234567", 12345678901234567.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << c.text;
}

TEST(Numbers, WholeNumberCutsTowardZeroAndKeepsLow32Bits) {
  // Cuts toward zero, then keeps the low 32 bits as a signed int: 2147483648 is 2^31 and wraps to
  // INT_MIN; past 64 bits the result is 0.
  EXPECT_EQ(toWholeNumber(3.9), 3);
  EXPECT_EQ(toWholeNumber(-3.9), -3);
  EXPECT_EQ(toWholeNumber(2147483647.0), INT_MAX);
  EXPECT_EQ(toWholeNumber(2147483648.0), INT_MIN);        // wraps negative
  EXPECT_EQ(toWholeNumber(4294967295.0), -1);
  EXPECT_EQ(toWholeNumber(4294967303.0), 7);              // 2^32 + 7
  EXPECT_EQ(toWholeNumber(1e20), 0);                      // beyond 64 bits
  EXPECT_EQ(toWholeNumber(readNumber("1e999")), 0);
}

TEST(Numbers, ComparisonsUseTheTolerance) {
  // The tolerance lies between the two gaps tested: 2e-7 above 5 counts as greater, 1e-8 does not.
  EXPECT_TRUE(isGreater(5.0000002, 5));
  EXPECT_FALSE(isGreater(5.00000001, 5));
  EXPECT_TRUE(isZero(0.00000005));
  EXPECT_FALSE(isZero(-0.001));
}

TEST(DateTime, DropsTrailingZeroParts) {
  // Zero seconds, then zero minutes and seconds, then an all-zero time are dropped from the end; a
  // zero before a nonzero part stays, as in 0时0分1秒.
  struct Case {
    LocalDateTime t;
    const char* text;
  } cases[] = {
      {{2013, 3, 4, 9, 5, 7}, "2013年3月4日9时5分7秒"},
      {{2013, 3, 4, 9, 0, 7}, "2013年3月4日9时0分7秒"},
      {{2013, 3, 4, 9, 5, 0}, "2013年3月4日9时5分"},
      {{2013, 3, 4, 9, 0, 0}, "2013年3月4日9时"},
      {{2013, 12, 31, 0, 0, 0}, "2013年12月31日"},
      {{2013, 12, 31, 0, 0, 1}, "2013年12月31日0时0分1秒"},
  };
  for (const auto& c : cases) EXPECT_EQ(dateTimeText(c.t), c.text);
  EXPECT_EQ(dateText({2013, 3, 4, 9, 5, 7}), "2013年3月4日");
  EXPECT_EQ(dateText({2013, 12, 31, 0, 0, 0}), "2013年12月31日");
}

TEST(Random, MatchesTheClassicGenerator) {
  RandomGenerator r;
  r.setRandomSeed(1);
  EXPECT_EQ(r.next(), 41);
  EXPECT_EQ(r.next(), 18467);
  EXPECT_EQ(r.next(), 6334);
  EXPECT_EQ(r.next(), 26500);
}

TEST(Random, RangeRules) {
  RandomGenerator r, reference;
  r.setRandomSeed(7);
  reference.setRandomSeed(7);
  EXPECT_EQ(r.randomInRange(1, 100), 1 + reference.next() % 100);
  EXPECT_EQ(r.randomInRange(100, 1), 1 + reference.next() % 100);  // either order
  // Negative bounds become 0, so (-10, -5) is the range 0 to 0: it gives 0 and, like (7, 7), takes
  // no output.
  EXPECT_EQ(r.randomInRange(-10, -5), 0);                          // both count as 0
  EXPECT_EQ(r.randomInRange(7, 7), 7);
  EXPECT_EQ(r.state(), reference.state()) << "equal bounds take no output";
  EXPECT_EQ(r.randomInRange(-10, 10), reference.next() % 11);
  // The widest range cannot overflow.
  r.setRandomSeed(3);
  reference.setRandomSeed(3);
  // For 0 to INT_MAX the span INT_MAX + 1 does not fit an int; the expected result is the raw
  // output itself.
  EXPECT_EQ(r.randomInRange(0, INT_MAX), reference.next());
}

TEST(QuestionKinds, CaptionsAndBoxNames) {
  EXPECT_EQ(kindCaption(QuestionKind::FourOpMixed), "加减乘除混合");
  EXPECT_EQ(kindCaption(QuestionKind::Decomposition), "分解");
  EXPECT_EQ(kindBoxName(QuestionKind::Addition), "选择框1");
  EXPECT_EQ(kindBoxName(QuestionKind::Decomposition), "选择框13");
}

}  // namespace
}  // namespace sumwick
