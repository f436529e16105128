#include "platform/processes.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sumwick {

std::vector<pid_t> userProcessesWithArgument(const std::function<bool(const std::string&)>& matches) {
  std::vector<pid_t> found;
  DIR* proc = ::opendir("/proc");
  if (!proc) return found;
  while (dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    std::string dir = std::string("/proc/") + entry->d_name;
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || st.st_uid != ::getuid()) continue;
    // a process that ends while being read gives a read error: streamed
    // into a string it only ends the text, where an iterator would throw
    std::ifstream in(dir + "/cmdline", std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string cmdline = read.str();
    // arguments end in NUL each
    for (std::size_t start = 0; start < cmdline.size();) {
      std::size_t nul = cmdline.find('\0', start);
      if (nul == std::string::npos) nul = cmdline.size();
      if (matches(cmdline.substr(start, nul - start))) {
        found.push_back(static_cast<pid_t>(pid));
        break;
      }
      start = nul + 1;
    }
  }
  ::closedir(proc);
  return found;
}

}  // namespace sumwick
