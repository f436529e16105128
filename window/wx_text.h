// The program's texts are code page 936; the toolkit takes UTF-8.
#pragma once
#include <string>
#include <string_view>

#include <wx/string.h>

#include "common/texts.h"

class wxTextCtrl;

namespace sumwick {

inline wxString toWx(std::string_view gbk) { return wxString::FromUTF8(gbkToUtf8(gbk)); }
inline std::string fromWx(const wxString& text) { return utf8ToGbk(text.utf8_string()); }

// A one-line edit box's text. The generate command reads the range boxes for
// every number it draws, so on GTK it comes straight from the entry's own
// UTF-8: GetValue copies it and converts it twice more on the way.
std::string editText(const wxTextCtrl& edit);

}  // namespace sumwick
