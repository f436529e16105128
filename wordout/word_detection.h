// Finding and starting Word: the registry test for an installation and the
// start that binds the Documents collection.
#pragma once
#include <memory>
#include <string_view>

#include "common/ports.h"
#include "wordout/word_objects.h"

namespace sumwick {

inline constexpr std::string_view kWordAppPathsKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Winword.exe";

// Byte-wise search of a code page 936 text that never matches from the
// second byte of a double-byte character.
bool containsBytes(std::string_view gbk, std::string_view needle);

// Reads the registry value into the scratch box, reads it back and looks for
// "ffice"; shows the missing-Word message when it is not there.
bool detectWord(Registry& registry, OptionControls& controls, MessageBoxes& messages);

// Creates "Word.Application", binds its Documents and puts a further
// reference to them in wordDocuments (releasing what was there).
void startWord(word::AutomationServer& server, WindowWordObjects& objects,
               std::shared_ptr<word::Documents>& wordDocuments);

}  // namespace sumwick
