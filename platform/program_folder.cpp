#include "platform/program_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/file_url.h"
#include "platform/private_folder.h"
#include "platform/processes.h"

namespace sumwick {
namespace {

// The office is handed paths as file URLs of their bytes and reads them back
// as UTF-8: bytes that are not UTF-8 would name another folder to it.
bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned min = 0, code = 0;
    if (c < 0x80) { ++i; continue; }
    if (c >= 0xc2 && c <= 0xdf) { length = 2; min = 0x80; code = c & 0x1f; }
    else if (c >= 0xe0 && c <= 0xef) { length = 3; min = 0x800; code = c & 0x0f; }
    else if (c >= 0xf0 && c <= 0xf4) { length = 4; min = 0x10000; code = c & 0x07; }
    else return false;
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // no overlong forms, surrogates or code points past Unicode
    if (code < min || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return false;
    i += length;
  }
  return true;
}

ProgramFolder runFolder;
std::once_flag runFolderChosen;

}  // namespace

std::string programCacheFolder() {
  // A relative XDG_CACHE_HOME is invalid and is to be ignored.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/sumwick";
  std::string home;
  if (const char* env = std::getenv("HOME"); env && env[0] == '/') {
    home = env;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    home = pw->pw_dir;
  }
  if (home.empty()) return {};
  return home + "/.cache/sumwick";
}

ProgramFolder chooseProgramFolder(const std::string& usual) {
  if (!usual.empty() && usual[0] == '/' && isUtf8(usual)) {
    makeFolders(usual);
    if (isPrivateFolder(usual) && ::faccessat(AT_FDCWD, usual.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
      return {usual, false};
  }
  // A link, a file, someone else's or a shared folder: anyone who can put a
  // name into it could hand the office a file of theirs.
  std::vector<std::string> bases;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR");
      run && run[0] == '/' && isUtf8(run) && isPrivateFolder(run))
    bases.push_back(run);
  if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/' && isUtf8(tmp)) bases.push_back(tmp);
  bases.push_back("/tmp");
  for (const std::string& base : bases) {
    std::string pattern = base + "/sumwick-XXXXXX";
    if (::mkdtemp(pattern.data())) return {pattern, true};
  }
  return {};
}

const ProgramFolder& programFolder() {
  std::call_once(runFolderChosen, [] { runFolder = chooseProgramFolder(programCacheFolder()); });
  return runFolder;
}

bool removeFolderUnlessInUse(const std::string& folder) {
  if (folder.empty()) return false;
  const std::string url = fileUrl(folder);
  auto names = [&](const std::string& argument) {
    return argument.find(folder) != std::string::npos || argument.find(url) != std::string::npos;
  };
  if (!userProcessesWithArgument(names).empty()) return false;
  std::error_code failed;
  std::filesystem::remove_all(folder, failed);
  return !failed;
}

void removeTemporaryProgramFolder() {
  // Read without choosing: a run that never needed the folder made none.
  if (runFolder.temporary && removeFolderUnlessInUse(runFolder.path)) runFolder = {};
}

}  // namespace sumwick
