// The folder the program writes its files into (the templates and the
// office's profile): the user's cache folder when no one else can put or
// change anything in it, else a private folder made for this run; and its
// removal at the end of a run that made one.
#pragma once
#include <string>

namespace sumwick {

// $XDG_CACHE_HOME/sumwick when that is an absolute path, else
// $HOME/.cache/sumwick (the password entry's home when HOME is unset);
// "" when no home can be found.
std::string programCacheFolder();

struct ProgramFolder {
  std::string path;        // "" when no folder could be had at all
  bool temporary = false;  // made for this run only
};

// `usual`, made when missing, if it is a private folder we can write to and
// its path is UTF-8. Otherwise a new folder of mode 0700 (mkdtemp) under
// $XDG_RUNTIME_DIR when that is a private folder, else under $TMPDIR or /tmp,
// each only when its path is UTF-8.
ProgramFolder chooseProgramFolder(const std::string& usual);

// chooseProgramFolder(programCacheFolder()), chosen once per run.
const ProgramFolder& programFolder();

// Removes the folder unless a process of this user names it in its command
// line (an office still running on a profile in it). True when removed.
bool removeFolderUnlessInUse(const std::string& folder);

// At the end of the run: removes this run's temporary folder, if it made
// one, unless an office still uses it.
void removeTemporaryProgramFolder();

}  // namespace sumwick
