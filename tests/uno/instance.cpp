/*
 * Starts office_instance as a child process, with its standard input and output on two pipes and
 * the pipe name, profile folder and template folder as arguments. Each request goes out as one
 * line, and each answer comes back as one line. Ending closes the child's input, then waits for
 * the child and describes how it ended.
 */
#include "instance.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "harness/crash_report.h"

namespace sumwick::testing {

Instance::Instance(const office::OfficeOptions& options, const std::string& templates) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::string program = OFFICE_INSTANCE;
  std::vector<char*> argv = {program.data(), const_cast<char*>(options.pipeName.c_str()),
                             const_cast<char*>(options.profileDir.c_str()), const_cast<char*>(templates.c_str()),
                             nullptr};
  // If spawning fails, pid_ is -1, so end() returns "not started".
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  // The parent's copies of the child's ends are closed above, so closing toChild_ later gives the
  // child the end of its input.
  toChild_ = in[1];
  fromChild_ = ::fdopen(out[0], "r");
}

bool Instance::send(const std::string& request) {
  const std::string line = request + "\n";
  return ::write(toChild_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

std::string Instance::answer() {
  char text[64] = "";
  // Answers over 63 characters are cut short, and an empty string means the output ended.
  if (!std::fgets(text, sizeof text, fromChild_)) return "";
  return std::string(text, std::strcspn(text, "\n"));
}

std::string Instance::ask(const std::string& request) { return send(request) ? answer() : ""; }

void Instance::beginEnd() {
  if (toChild_ >= 0) ::close(toChild_);
  toChild_ = -1;
}

std::string Instance::end() {
  // pid_ is set to 0 after the first end(), so the destructor's later call returns at once.
  if (pid_ <= 0) return "not started";
  beginEnd();
  std::fclose(fromChild_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = 0;
  return test::describeWaitStatus(status);
}

}  // namespace sumwick::testing
