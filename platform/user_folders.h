// Folders of the user's own that the program may write into.
#pragma once
#include <string>

namespace sumwick {

// $XDG_CACHE_HOME/sumwick when that is an absolute path, else
// $HOME/.cache/sumwick (the password entry's home when HOME is unset);
// "" when no home can be found.
std::string programCacheFolder();

}  // namespace sumwick
