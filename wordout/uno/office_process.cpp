#include "wordout/uno/office_process.h"

#include "platform/processes.h"
#include "platform/user_folders.h"

#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace sumwick::office {
namespace {

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string acceptArgument(const std::string& pipeName) {
  return "--accept=pipe,name=" + pipeName + ";urp;StarOffice.ComponentContext";
}

bool processGone(pid_t pid) {
  std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  if (stat.empty()) return true;
  // state is the field after the parenthesised command name; a zombie is
  // already dead and is its parent's to reap
  auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

}  // namespace

std::string findOfficeProgram() {
  const char* path = std::getenv("PATH");
  if (!path) return "";
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    std::string candidate = dir + "/soffice";
    if (!isExecutableFile(candidate)) continue;
    char resolved[PATH_MAX];
    if (::realpath(candidate.c_str(), resolved)) return resolved;
  }
  return "";
}

std::string defaultPipeName() { return "sumwick-office-" + std::to_string(::getuid()); }

OfficeOptions defaultOfficeOptions() {
  OfficeOptions options;
  options.pipeName = defaultPipeName();
  // A profile of our own: on the user's profile our pipe would be served by
  // the user's running office (a second start hands over to the first), and
  // ending an office left without documents would end theirs.
  if (const std::string& folder = programFolder().path; !folder.empty())
    options.profileDir = folder + "/office";
  return options;
}

std::string officeSetupVersion(const std::string& program) {
  auto slash = program.rfind('/');
  if (slash == std::string::npos) return "";
  // <office>/program/soffice -> <office>/share/registry/main.xcd
  std::string xcd = program.substr(0, slash) + "/../share/registry/main.xcd";
  std::string text = readFile(xcd);
  static const std::regex version(R"re(name="ooSetupVersion">\s*<value>([0-9.]+)</value>)re");
  std::smatch m;
  if (std::regex_search(text, m, version)) return m[1];
  return "";
}

void seedProfile(const std::string& profileDir, const std::string& program) {
  std::string user = profileDir + "/user";
  std::string settings = user + "/registrymodifications.xcu";
  if (::access(settings.c_str(), F_OK) == 0) return;
  std::string version = officeSetupVersion(program);
  if (version.empty() || !makeFolders(user)) return;
  std::ofstream out(settings, std::ios::binary | std::ios::trunc);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
         "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
         "oor:op=\"fuse\"><value>"
      << version << "</value></prop></item>\n</oor:items>\n";
}

pid_t startOffice(const OfficeOptions& options) {
  std::string program = options.program.empty() ? findOfficeProgram() : options.program;
  if (program.empty() || !isExecutableFile(program)) throw std::runtime_error("no office program");

  std::vector<std::string> args = {program, "--invisible", "--norestore", "--nologo",
                                   "--nodefault", "--nolockcheck"};
  if (options.headless) args.push_back("--headless");
  if (!options.profileDir.empty()) {
    // never made through a link, nor where someone else could change it
    makeFolders(options.profileDir);
    if (!isPrivateFolder(options.profileDir))
      throw std::runtime_error("the office profile folder is not private");
    seedProfile(options.profileDir, program);
    args.push_back("-env:UserInstallation=" + fileUrl(options.profileDir));
  }
  args.push_back(acceptArgument(options.pipeName));
  // everything the child needs is built before fork: only async-signal-safe
  // calls may follow it in a threaded process
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    ::signal(SIGPIPE, SIG_DFL);  // ignored in our process, not in the office's
    int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, 0);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      if (devnull > 2) ::close(devnull);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("could not start the office");
  return child;  // setsid made it the session's leader
}

std::vector<pid_t> findOfficeProcesses(const std::string& pipeName) {
  const std::string wanted = acceptArgument(pipeName);
  return userProcessesWithArgument([&](const std::string& argument) { return argument == wanted; });
}

bool killAndWait(const std::vector<pid_t>& pids, int deadlineMs) {
  for (pid_t pid : pids) ::kill(pid, SIGKILL);
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  for (;;) {
    bool all = true;
    for (pid_t pid : pids) all = all && processGone(pid);
    if (all) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace sumwick::office
