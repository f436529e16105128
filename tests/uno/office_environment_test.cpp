// The environment the office is started with: a UTF-8 character type when
// the program's is not UTF-8, every other setting as the program has it, and
// none of the program's open files. The office itself under no locale is in
// the folder cases.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "harness/office_sandbox.h"
#include "platform/processes.h"
#include "test_office.h"
#include "wordout/uno/office_process.h"

namespace sumwick::testing {
namespace {

using Environment = std::vector<std::string>;

const Environment kEveryCategoryC = {
    "LC_COLLATE=C", "LC_MESSAGES=C",  "LC_MONETARY=C", "LC_NUMERIC=C",     "LC_TIME=C",          "LC_PAPER=C",
    "LC_NAME=C",    "LC_ADDRESS=C",   "LC_TELEPHONE=C", "LC_MEASUREMENT=C", "LC_IDENTIFICATION=C"};

Environment operator+(Environment a, const Environment& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct EnvironmentCase {
  const char* name;
  Environment program, office;
};

TEST(OfficeEnvironment, Utf8CharacterTypeOnlyWhenTheProgramsIsNot) {
  const EnvironmentCase cases[] = {
      {"no locale", {"PATH=/bin", "HOME=/h"}, {"PATH=/bin", "HOME=/h", "LC_CTYPE=C.UTF-8"}},
      {"C", {"LANG=C"}, {"LANG=C", "LC_CTYPE=C.UTF-8"}},
      {"POSIX character type", {"LANG=C.UTF-8", "LC_CTYPE=POSIX"}, {"LANG=C.UTF-8", "LC_CTYPE=C.UTF-8"}},
      {"empty settings", {"LC_ALL=", "LC_CTYPE=", "LANG="}, {"LANG=", "LC_CTYPE=C.UTF-8"}},
      {"not installed", {"LANG=xx_YY.UTF-8"}, {"LANG=xx_YY.UTF-8", "LC_CTYPE=C.UTF-8"}},
      {"LC_ALL=C", {"LC_ALL=C", "LANG=C.UTF-8", "LC_MESSAGES=C.UTF-8"},
       Environment{"LANG=C.UTF-8"} + kEveryCategoryC + Environment{"LC_CTYPE=C.UTF-8"}},
      {"UTF-8", {"LANG=C.UTF-8", "TZ=UTC"}, {"LANG=C.UTF-8", "TZ=UTC"}},
      {"UTF-8 character type", {"LANG=C", "LC_CTYPE=C.UTF-8"}, {"LANG=C", "LC_CTYPE=C.UTF-8"}},
      {"UTF-8 for everything", {"LC_ALL=C.UTF-8", "LANG=C"}, {"LC_ALL=C.UTF-8", "LANG=C"}},
  };
  for (const EnvironmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    Environment office = office::officeEnvironment(c.program), expected = c.office;
    std::sort(office.begin(), office.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(office, expected);
  }
}

// The office lives long after the click that started it: whatever the
// program has open then (its type libraries, a pipe of the shell that started
// it) must not be held for the office's whole life.
TEST(OfficeEnvironment, TheOfficeHoldsNoneOfTheProgramsFiles) {
  int held[2];
  ASSERT_EQ(::pipe(held), 0);  // inheritable, as a shell's pipe is
  struct stat pipeStat {};
  ::fstat(held[0], &pipeStat);
  const std::string pipeLink = "pipe:[" + std::to_string(pipeStat.st_ino) + "]";

  office::OfficeOptions options = TestOffice::instance().options();
  options.pipeName += "-files";
  options.profileDir = TestOffice::instance().tempDir() + "/files-profile";
  const pid_t session = office::startOffice(options);
  ::close(held[0]);
  ::close(held[1]);
  // the office's main process comes after its launcher
  std::vector<pid_t> processes;
  for (int i = 0; i < 100 && processes.size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    processes = userProcessesInSession(session);
  }
  ASSERT_FALSE(processes.empty());
  for (pid_t pid : processes) {
    std::error_code ignored;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored)) {
      const int number = std::stoi(fd.path().filename());
      EXPECT_FALSE(number > 2 && std::filesystem::read_symlink(fd.path(), ignored) == pipeLink)
          << "process " << pid << " holds the program's pipe as " << number;
    }
  }
  test::stopOfficeOnPipe(options.pipeName);
}

}  // namespace
}  // namespace sumwick::testing
