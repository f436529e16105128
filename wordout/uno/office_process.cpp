#include "wordout/uno/office_process.h"

#include "platform/processes.h"
#include "platform/file_url.h"
#include "platform/private_folder.h"
#include "platform/program_folder.h"
#include "wordout/uno/office_pipes.h"

#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <langinfo.h>
#include <locale.h>
#include <regex>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <sys/random.h>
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

constexpr const char* kLocaleCategories[] = {
    "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LC_PAPER",
    "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

bool isLocaleCategory(const std::string& entry) {
  for (const char* category : kLocaleCategories)
    if (entry.starts_with(std::string(category) + "=")) return true;
  return false;
}

// A locale that is not installed is the C locale to the office.
bool isUtf8Locale(const std::string& name) {
  locale_t locale = ::newlocale(LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  const bool utf8 = std::string_view(::nl_langinfo_l(CODESET, locale)) == "UTF-8";
  ::freelocale(locale);
  return utf8;
}

constexpr const char* kOfficeIdFile = "/office-id";

std::string readOfficeId(const std::string& folder) {
  const int fd = ::open((folder + kOfficeIdFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return "";
  char bytes[33];
  const ssize_t n = ::read(fd, bytes, sizeof bytes);
  ::close(fd);
  if (n != 32) return "";
  for (char c : std::string_view(bytes, 32))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return "";
  return std::string(bytes, 32);
}

std::string newOfficeId() {
  unsigned char bytes[16];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return "";
  static const char hex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char byte : bytes) {
    id += hex[byte >> 4];
    id += hex[byte & 15];
  }
  return id;
}

// Written beside and renamed into place, so that a reader never sees half.
bool storeOfficeId(const std::string& folder, const std::string& id) {
  std::string temporary = folder + kOfficeIdFile + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  const bool written = ::write(fd, id.data(), id.size()) == static_cast<ssize_t>(id.size());
  ::close(fd);
  if (written && ::rename(temporary.c_str(), (folder + kOfficeIdFile).c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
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

std::optional<OfficeOptions> ownOfficeOptions(const std::string& folder) {
  if (folder.empty() || pipeSocketPath("").empty()) return std::nullopt;
  std::string id = readOfficeId(folder);
  for (int fresh = 0; fresh < 3; ++fresh) {
    if (!id.empty()) {
      OfficeOptions options;
      options.pipeName = "sumwick-" + id;
      options.profileDir = folder + "/office-" + id;
      if (pipeFile(options.pipeName) != PipeFile::NotOurs &&
          pipeFile(profilePipeName(options.profileDir)) != PipeFile::NotOurs)
        return options;
      // Someone put a file where our office would listen: these names are
      // known to them, so they are dropped with their profile.
      removeFolderUnlessInUse(options.profileDir);
    }
    id = newOfficeId();
    if (id.empty() || !storeOfficeId(folder, id)) return std::nullopt;
  }
  return std::nullopt;
}

std::vector<std::string> officeEnvironment(const std::vector<std::string>& environment) {
  auto value = [&](const std::string& name) -> std::string {
    for (const std::string& entry : environment)
      if (entry.starts_with(name + "=")) return entry.substr(name.size() + 1);
    return "";
  };
  // the office's own rule for its character type, as the C library's
  std::string ctype = value("LC_ALL");
  if (ctype.empty()) ctype = value("LC_CTYPE");
  if (ctype.empty()) ctype = value("LANG");
  if (isUtf8Locale(ctype.empty() ? "C" : ctype)) return environment;

  const std::string all = value("LC_ALL");
  std::vector<std::string> result;
  for (const std::string& entry : environment)
    if (!entry.starts_with("LC_CTYPE=") && !entry.starts_with("LC_ALL=") &&
        !(!all.empty() && isLocaleCategory(entry)))
      result.push_back(entry);
  if (!all.empty())
    for (const char* category : kLocaleCategories) result.push_back(std::string(category) + "=" + all);
  result.push_back("LC_CTYPE=C.UTF-8");
  return result;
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

  // On the user's own profile our pipe would be served by the user's
  // running office (a second start hands over to the first), and ending an
  // office left without documents would end theirs.
  if (options.profileDir.empty()) throw std::runtime_error("no profile folder of our own");
  // An office whose pipe is taken would hand its start to whoever holds its
  // profile's pipe, or never answer on ours.
  if (pipeFile(options.pipeName) == PipeFile::NotOurs ||
      pipeFile(profilePipeName(options.profileDir)) == PipeFile::NotOurs)
    throw std::runtime_error("someone else's file lies at the office's pipe");

  std::vector<std::string> args = {program, "--invisible", "--norestore", "--nologo",
                                   "--nodefault", "--nolockcheck"};
  if (options.headless) args.push_back("--headless");
  // never made through a link, nor where someone else could change it
  makeFolders(options.profileDir);
  if (!isPrivateFolder(options.profileDir)) throw std::runtime_error("the office profile folder is not private");
  seedProfile(options.profileDir, program);
  args.push_back("-env:UserInstallation=" + fileUrl(options.profileDir));
  args.push_back(acceptArgument(options.pipeName));
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  environment = officeEnvironment(environment);
  // everything the child needs is built before fork: only async-signal-safe
  // calls may follow it in a threaded process
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    ::signal(SIGPIPE, SIG_DFL);  // ignored in our process, not in the office's
    // The office binds its sockets in /tmp with its umask, and whoever may
    // write to one may connect and act as the user through it.
    ::umask(::umask(0) | 022);
    int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, 0);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      if (devnull > 2) ::close(devnull);
    }
    // It outlives the click that starts it: nothing the program has open
    // then (type libraries, a pipe of the shell that started the program)
    // may be held for the office's whole life.
    ::close_range(3, ~0U, 0);
    ::execve(argv[0], argv.data(), envp.data());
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

bool officeGoneWithin(const std::string& pipeName, int deadlineMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  while (!findOfficeProcesses(pipeName).empty()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool killAndWait(const std::vector<pid_t>& pids, int deadlineMs) {
  for (pid_t pid : pids) ::kill(pid, SIGKILL);
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  for (;;) {
    bool all = true;
    // a zombie has no start time: it is already dead, its parent's to reap
    for (pid_t pid : pids) all = all && !processStartTime(pid);
    if (all) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace sumwick::office
