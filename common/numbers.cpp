#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sumwick {
namespace {

// Full-width ASCII (A3A1..A3FE in code page 936) and the ideographic space
// (A1A1) become their ASCII forms; other double-byte characters stay whole.
std::string narrowed(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size());
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    auto b = static_cast<unsigned char>(gbk[i]);
    if (b >= 0x81 && b <= 0xFE && i + 1 < gbk.size()) {
      auto t = static_cast<unsigned char>(gbk[i + 1]);
      if (b == 0xA3 && t >= 0xA1 && t <= 0xFE) {
        out += static_cast<char>(t - 0x80);
      } else if (b == 0xA1 && t == 0xA1) {
        out += ' ';
      } else {
        out += gbk.substr(i, 2);
      }
      ++i;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double readNumber(std::string_view gbk) {
  // Most texts read are plain whole numbers ("1", "100"), read for every
  // number drawn: up to 15 digits they are exact as they stand.
  if (!gbk.empty() && gbk.size() <= 15 && std::all_of(gbk.begin(), gbk.end(), isDigit)) {
    long long value = 0;
    for (char c : gbk) value = value * 10 + (c - '0');
    return static_cast<double>(value);
  }
  const std::string s = narrowed(gbk);
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  bool digits = false;
  while (i < s.size() && isDigit(s[i])) number += s[i++], digits = true;
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    while (i < s.size() && isDigit(s[i])) number += s[i++], digits = true;
  }
  if (!digits) return 0.0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) exponent += s[j++];
      number += exponent;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

int32_t toWholeNumber(double value) {
  // 2^63: anything at or beyond it does not fit into 64 bits.
  constexpr double limit = 9223372036854775808.0;
  if (!std::isfinite(value) || value >= limit || value < -limit) return 0;
  auto whole = static_cast<int64_t>(value);
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(whole)));
}

bool isGreater(double a, double b) { return a - b > 0.0000001; }

bool isZero(double x) { return std::fabs(x) <= 0.0000001; }

std::string toText(long long value) { return std::to_string(value); }

}  // namespace sumwick
