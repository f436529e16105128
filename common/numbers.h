// Numbers as the option boxes hold them: text read as a number the way the
// original runtime read it, whole-number cuts and the tolerant comparison.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sumwick {

// Full-width ASCII and the ideographic space count as their ASCII forms;
// leading blanks, sign, digits with one point, exponent (e E d D). No number,
// hex, inf and nan read as 0.
double readNumber(std::string_view gbk);

// Cut toward zero to 64 bits, then the low 32 bits as signed; 0 when the
// whole part does not fit into 64 bits.
int32_t toWholeNumber(double value);

// a is greater than b when a - b > 0.0000001.
bool isGreater(double a, double b);
bool isZero(double x);

std::string toText(long long value);

}  // namespace sumwick
