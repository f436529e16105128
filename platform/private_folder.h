// Folders nobody else can put a name into or change: made with mode 0700,
// and checked without following a link.
#pragma once
#include <string>

namespace sumwick {

// mkdir -p, with mode 0700 for every folder it makes.
bool makeFolders(const std::string& path);

// A real directory (not a symbolic link), owned by this user, which neither
// its group nor others may write to.
bool isPrivateFolder(const std::string& path);
bool isPrivateFolder(int fd);  // an open directory

}  // namespace sumwick
