// A place for an office that a test or a timing tool starts: a temporary
// folder for its profile and its own temporary files (TMPDIR points there
// while the sandbox lives, so every office started meanwhile writes its
// lu*.tmp there), and a pipe name of its own. When the sandbox goes, whether
// the test passed or not, any office on that pipe is killed and its pipe
// files, which the office always puts in /tmp, are removed; then the folder
// goes.
#pragma once
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "harness/temp_folder.h"
#include "wordout/uno/office_process.h"

namespace sumwick::test {

// Kills the processes of an office, stopped or not, waits until they are
// gone and removes the pipe files they held bound, which the office leaves in
// /tmp when killed. True when they are gone.
bool stopOfficeProcesses(const std::vector<pid_t>& pids);

// stopOfficeProcesses on every office on the pipe, and removes the pipe's
// file also when an office on it was killed before. True when no office is
// left on the pipe.
bool stopOfficeOnPipe(const std::string& pipeName);

class OfficeSandbox {
 public:
  // The folder and the pipe are named <prefix>-XXXXXX.
  explicit OfficeSandbox(const std::string& prefix);
  ~OfficeSandbox();
  OfficeSandbox(const OfficeSandbox&) = delete;
  OfficeSandbox& operator=(const OfficeSandbox&) = delete;

  const std::string& folder() const { return folder_.path(); }
  // A headless office on the sandbox's profile and pipe; deadlines are left
  // to the test.
  office::OfficeOptions options() const;

  // stopOfficeOnPipe on the sandbox's pipe.
  bool stopOffice() { return stopOfficeOnPipe(pipeName_); }

 private:
  TempFolder folder_;
  std::string pipeName_;
  std::optional<std::string> oldTmpdir_;
};

}  // namespace sumwick::test
