#include "wordout/uno/office_pipes.h"

#include "platform/file_url.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <rtl/digest.h>

namespace sumwick::office {

std::string pipeSocketPath(const std::string& pipeName) {
  // The office's own rule; the folder it falls back on last is a setting of
  // its own that we never give it.
  std::string folder;
  if (::access("/tmp", W_OK) == 0)
    folder = "/tmp";
  else if (::access("/var/tmp", W_OK) == 0)
    folder = "/var/tmp";
  else
    return "";
  std::string path = folder + "/OSL_PIPE_" + std::to_string(::getuid()) + "_" + pipeName;
  // the office cannot bind a longer one
  if (path.size() >= sizeof(sockaddr_un{}.sun_path)) return "";
  return path;
}

PipeFile pipeFile(const std::string& pipeName) {
  const std::string path = pipeSocketPath(pipeName);
  if (path.empty()) return PipeFile::NotOurs;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? PipeFile::Missing : PipeFile::NotOurs;
  return S_ISSOCK(st.st_mode) && st.st_uid == ::getuid() ? PipeFile::Ours : PipeFile::NotOurs;
}

std::string profilePipeName(const std::string& profileDir) {
  // The URL is plain ASCII; the office hashes its UTF-16 code units as they
  // lie in memory.
  const std::string url = fileUrl(profileDir);
  const std::u16string units(url.begin(), url.end());
  sal_uInt8 digest[RTL_DIGEST_LENGTH_MD5];
  if (rtl_digest_MD5(units.data(), static_cast<sal_uInt32>(units.size() * sizeof(char16_t)), digest,
                     sizeof digest) != rtl_Digest_E_None)
    return "";
  static const char hex[] = "0123456789abcdef";
  std::string name = "SingleOfficeIPC_";
  for (sal_uInt8 byte : digest) {
    if (byte >= 16) name += hex[byte >> 4];
    name += hex[byte & 15];
  }
  return name;
}

}  // namespace sumwick::office
