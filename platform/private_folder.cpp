/*
 * Makes chains of folders with mode 0700 and checks folders with lstat or fstat, so a symbolic
 * link never passes for the directory it points to.
 */
#include "platform/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sumwick {
namespace {

bool isPrivate(const struct stat& st) {
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool makeFolders(const std::string& path) {
  // Each pass makes one more prefix and accepts one that already exists; the last pass (npos)
  // makes the whole path.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

bool isPrivateFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && isPrivate(st);
}

bool isPrivateFolder(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && isPrivate(st);
}

}  // namespace sumwick
