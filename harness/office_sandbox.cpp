/*
 * Gives a test its own office. The sandbox takes its pipe name from its folder's random name and
 * points TMPDIR into that folder while it lives. Stopping an office first reads through /proc
 * which office pipe files its processes hold bound. It then kills the processes and unlinks those
 * files.
 */
#include "harness/office_sandbox.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "wordout/uno/office_pipes.h"

namespace sumwick::test {
namespace {

namespace fs = std::filesystem;

// The office's pipe files that the processes hold bound. Besides the pipe we
// name, each office binds one for its profile whose name it makes up itself;
// both are left behind when it is killed.
std::vector<std::string> boundPipeFiles(const std::vector<pid_t>& pids) {
  std::set<std::string> inodes;
  for (pid_t pid : pids) {
    std::error_code ec;
    for (fs::directory_iterator fd("/proc/" + std::to_string(pid) + "/fd", ec), end; !ec && fd != end;
         fd.increment(ec)) {
      std::error_code ignored;
      const std::string target = fs::read_symlink(fd->path(), ignored).string();
      // A socket link reads like socket:[12345]; dropping the first eight characters and the last
      // one leaves the inode number.
      if (target.starts_with("socket:[")) inodes.insert(target.substr(8, target.size() - 9));
    }
  }
  // Num RefCount Protocol Flags Type St Inode Path
  std::vector<std::string> paths;
  std::ifstream table("/proc/net/unix");
  std::string line, skip, inode, path;
  // The first line is the column header.
  std::getline(table, line);
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    // Lines without a path, as for unnamed sockets, fail the read and are skipped.
    if (fields >> skip >> skip >> skip >> skip >> skip >> skip >> inode >> path && inodes.count(inode) &&
        path.starts_with("/tmp/OSL_PIPE_"))
      paths.push_back(path);
  }
  return paths;
}

}  // namespace

OfficeSandbox::OfficeSandbox(const std::string& prefix)
    : folder_(prefix), pipeName_(fs::path(folder_.path()).filename().string()) {
  fs::create_directory(folder_.path() + "/tmp");
  if (const char* old = std::getenv("TMPDIR")) oldTmpdir_ = old;
  ::setenv("TMPDIR", (folder_.path() + "/tmp").c_str(), 1);
}

OfficeSandbox::~OfficeSandbox() {
  // Runs before the folder member is destroyed, so the office is stopped before its profile is
  // removed.
  stopOffice();
  if (oldTmpdir_)
    ::setenv("TMPDIR", oldTmpdir_->c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

office::OfficeOptions OfficeSandbox::options() const {
  office::OfficeOptions options;
  options.profileDir = folder_.path() + "/profile";
  options.pipeName = pipeName_;
  options.headless = true;
  return options;
}

bool stopOfficeProcesses(const std::vector<pid_t>& pids) {
  // Read before the kill, while the processes still hold the sockets open.
  const std::vector<std::string> pipes = boundPipeFiles(pids);
  const bool gone = pids.empty() || office::killAndWait(pids, 10000);
  for (const std::string& pipe : pipes) ::unlink(pipe.c_str());
  // The files are removed even when the processes outlived the wait.
  return gone;
}

bool stopOfficeOnPipe(const std::string& pipeName) {
  stopOfficeProcesses(office::findOfficeProcesses(pipeName));
  if (const std::string file = office::pipeSocketPath(pipeName); !file.empty()) ::unlink(file.c_str());
  // The result comes from a fresh search, not from stopOfficeProcesses.
  return office::findOfficeProcesses(pipeName).empty();
}

}  // namespace sumwick::test
