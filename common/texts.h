// Conversions between the program's texts (code page 936 bytes) and the
// encodings its neighbours speak: UTF-8 for the toolkit, UTF-16 for the office.
// Nothing inside the program converts; only the edges do.
#pragma once
#include <string>
#include <string_view>

namespace sumwick {

std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);
std::u16string gbkToUtf16(std::string_view gbk);
std::string utf16ToGbk(std::u16string_view utf16);

}  // namespace sumwick
