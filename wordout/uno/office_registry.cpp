#include "wordout/uno/office_registry.h"

#include <algorithm>
#include <cctype>

#include "common/texts.h"
#include "wordout/uno/office_process.h"
#include "wordout/word_detection.h"

namespace sumwick::office {
namespace {

// Registry key and value names ignore ASCII case, as Windows does.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

OfficeRegistry::OfficeRegistry(std::function<std::string()> findProgram)
    : findProgram_(findProgram ? std::move(findProgram) : std::function<std::string()>(findOfficeProgram)) {}

std::string OfficeRegistry::readLocalMachineString(std::string_view key, std::string_view valueName) {
  if (!sameName(key, kWordAppPathsKey) || !sameName(valueName, "Path")) return "";
  // the program's texts are code page 936; paths on disk are UTF-8
  return utf8ToGbk(findProgram_());
}

}  // namespace sumwick::office
