#include "platform/desktop.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace sumwick {
namespace {

constexpr unsigned kReadyWaitMs = 1000;
const char* const kOpener = "xdg-open";

void closeInheritedFiles() {
  // The new program must not keep the display connection or any other file
  // of ours open after we are gone.
  const long max = sysconf(_SC_OPEN_MAX);
  for (int fd = 3; fd < (max > 0 ? max : 1024); ++fd) close(fd);
}

void nullStandardFiles() {
  const int devnull = open("/dev/null", O_RDWR);
  if (devnull >= 0) {
    dup2(devnull, 0);
    dup2(devnull, 1);
    dup2(devnull, 2);
  }
}

pid_t waitRetrying(pid_t pid, int* status, int options) {
  pid_t r;
  do r = waitpid(pid, status, options);
  while (r < 0 && errno == EINTR);
  return r;
}

// Reads a program's standard output to its end (for short answers only).
std::string captureOutput(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return {};
  }
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);  // the office backend ignores it in our process
    nullStandardFiles();
    dup2(pipeFds[1], 1);
    closeInheritedFiles();
    execvp(args[0], args.data());
    _exit(127);
  }
  close(pipeFds[1]);
  std::string out;
  char buf[512];
  for (;;) {
    const ssize_t n = read(pipeFds[0], buf, sizeof buf);
    if (n > 0) out.append(buf, static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;
  }
  close(pipeFds[0]);
  int status = 0;
  waitRetrying(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return out;
}

std::string trim(std::string s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// The Exec value of the [Desktop Entry] group of a .desktop file.
std::string desktopEntryExec(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  bool inEntry = false;
  while (std::getline(in, line)) {
    line = trim(line);
    if (!line.empty() && line.front() == '[') inEntry = line == "[Desktop Entry]";
    else if (inEntry && line.rfind("Exec=", 0) == 0) return line.substr(5);
  }
  return {};
}

std::vector<std::string> applicationFolders() {
  std::vector<std::string> folders;
  const char* dataHome = getenv("XDG_DATA_HOME");
  const char* home = getenv("HOME");
  if (dataHome && *dataHome) folders.push_back(std::string(dataHome) + "/applications/");
  else if (home && *home) folders.push_back(std::string(home) + "/.local/share/applications/");
  const char* dirs = getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = std::min(list.find(':', start), list.size());
    if (end > start) folders.push_back(list.substr(start, end - start) + "/applications/");
    start = end + 1;
  }
  return folders;
}

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::string removeFieldCodes(std::string_view exec) {
  std::string out;
  for (size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] == '%' && i + 1 < exec.size()) {
      if (exec[i + 1] == '%') out += '%';
      ++i;
      continue;
    }
    out += exec[i];
  }
  // Codes stood as words of their own; drop the blanks they leave behind.
  std::string collapsed;
  for (char c : out) {
    if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed += c;
  }
  while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

bool startProcess(const std::vector<std::string>& argv, unsigned readyWaitMs) {
  if (argv.empty() || argv[0].empty()) return false;
  // Everything the children use is prepared before fork: they only make
  // async-signal-safe calls.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const timespec step{0, 5 * 1000000L};
  const unsigned steps = readyWaitMs / 5;

  // The middle process waits for the program on our behalf and then ends, so
  // a program that keeps running is handed to init and never left a zombie.
  const pid_t middle = fork();
  if (middle < 0) return false;
  if (middle == 0) {
    setsid();
    const pid_t child = fork();
    if (child < 0) _exit(1);
    if (child == 0) {
      signal(SIGPIPE, SIG_DFL);  // the office backend ignores it in our process
      nullStandardFiles();
      closeInheritedFiles();
      execvp(args[0], args.data());
      _exit(127);
    }
    for (unsigned i = 0; i <= steps; ++i) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child)
        _exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
      nanosleep(&step, nullptr);
    }
    _exit(0);
  }
  int status = 0;
  if (waitRetrying(middle, &status, 0) != middle) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool PosixDesktop::runProgram(const std::string& commandLine) {
  auto argv = splitCommandLine(commandLine);
  // Windows Explorer given an address opens it in the browser; the desktop's
  // opener does the same here.
  if (!argv.empty() && strcasecmp(argv[0].c_str(), "explorer.exe") == 0) argv[0] = kOpener;
  return startProcess(argv, kReadyWaitMs);
}

bool PosixDesktop::openAddress(const std::string& address) {
  return startProcess({kOpener, address}, kReadyWaitMs);
}

std::string PosixDesktop::htmlOpenCommand() {
  const std::string entry = trim(captureOutput({"xdg-mime", "query", "default", "text/html"}));
  if (entry.empty() || entry.find('/') != std::string::npos) return {};
  for (const auto& folder : applicationFolders()) {
    const std::string exec = desktopEntryExec(folder + entry);
    if (!exec.empty()) return removeFieldCodes(exec);
  }
  return {};
}

}  // namespace sumwick
