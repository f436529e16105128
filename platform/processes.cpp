#include "platform/processes.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace sumwick {
namespace {

std::string readProcFile(const std::string& path) {
  // a process that ends while being read gives a read error: streamed into
  // a string it only ends the text, where an iterator would throw
  std::ifstream in(path, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  return read.str();
}

// Calls visit(pid, "/proc/<pid>") for every process of this user.
template <class Visit>
void forEachUserProcess(Visit visit) {
  DIR* proc = ::opendir("/proc");
  if (!proc) return;
  while (dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    std::string dir = std::string("/proc/") + entry->d_name;
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || st.st_uid != ::getuid()) continue;
    visit(static_cast<pid_t>(pid), dir);
  }
  ::closedir(proc);
}

// The fields of /proc/<pid>/stat after the command name, which may hold
// blanks and parentheses itself: [0] is the state, [3] the session, [19]
// the start time. Empty when the process is gone.
std::vector<std::string> statFields(const std::string& dir) {
  const std::string stat = readProcFile(dir + "/stat");
  std::vector<std::string> fields;
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return fields;
  std::istringstream rest(stat.substr(close + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

}  // namespace

std::vector<pid_t> userProcessesWithArgument(const std::function<bool(const std::string&)>& matches) {
  std::vector<pid_t> found;
  forEachUserProcess([&](pid_t pid, const std::string& dir) {
    const std::string cmdline = readProcFile(dir + "/cmdline");
    // arguments end in NUL each
    for (std::size_t start = 0; start < cmdline.size();) {
      std::size_t nul = cmdline.find('\0', start);
      if (nul == std::string::npos) nul = cmdline.size();
      if (matches(cmdline.substr(start, nul - start))) {
        found.push_back(pid);
        break;
      }
      start = nul + 1;
    }
  });
  return found;
}

std::vector<pid_t> userProcessesInSession(pid_t sid) {
  std::vector<pid_t> found;
  forEachUserProcess([&](pid_t pid, const std::string& dir) {
    const auto fields = statFields(dir);
    if (fields.size() > 3 && fields[3] == std::to_string(sid)) found.push_back(pid);
  });
  return found;
}

std::string executableFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.find_last_of('/') + 1);
}

std::optional<std::uint64_t> processStartTime(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  const auto fields = statFields("/proc/" + std::to_string(pid));
  if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X") return std::nullopt;
  return std::strtoull(fields[19].c_str(), nullptr, 10);
}

}  // namespace sumwick
