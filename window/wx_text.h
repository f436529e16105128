// The program's texts are code page 936; the toolkit takes UTF-8.
#pragma once
#include <string>
#include <string_view>

#include <wx/string.h>

#include "common/texts.h"

namespace sumwick {

inline wxString toWx(std::string_view gbk) { return wxString::FromUTF8(gbkToUtf8(gbk)); }
inline std::string fromWx(const wxString& text) { return utf8ToGbk(text.utf8_string()); }

}  // namespace sumwick
