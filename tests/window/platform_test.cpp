// The platform stand-ins: the clock, command lines, desktop entries and
// starting programs without waiting for them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "harness/temp_folder.h"
#include "platform/desktop.h"
#include "platform/system_clock.h"

namespace sumwick {
namespace {

// The local date is checked only against plausible ranges, so the test passes at any hour; the
// year bound fails a clock that reads as the epoch, which would give 1970.
TEST(SystemClock, UptimeAdvancesBelowAMillisecondAndLocalTimeIsSane) {
  SystemClock clock;
  const uint32_t a = clock.uptimeTicks();
  const uint32_t b = clock.uptimeTicks();
  EXPECT_NE(a, b);  // nanoseconds: two reads in a row differ
  const LocalDateTime now = clock.localNow();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
}

TEST(CommandLine, SplitsAtBlanksAndKeepsQuotedWords) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // Runs of blanks collapse and outer blanks vanish, quotes keep a blank inside one word, an empty
  // quoted pair still yields an empty word, and an empty line yields no words at all.
  const Case cases[] = {
      {"explorer.exe https://www.example.com/", {"explorer.exe", "https://www.example.com/"}},
      {"  a   b ", {"a", "b"}},
      {"\"/opt/my browser/run\" --x \"\"", {"/opt/my browser/run", "--x", ""}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.words) << c.line;
}

// Each field code goes together with the blank before it, and a doubled percent sign stays as one:
// "run 100%% %f" becomes "run 100%".
TEST(CommandLine, DesktopEntryFieldCodesAreRemoved) {
  EXPECT_EQ(removeFieldCodes("firefox-esr %u"), "firefox-esr");
  EXPECT_EQ(removeFieldCodes("browser --new %U --flag"), "browser --new --flag");
  EXPECT_EQ(removeFieldCodes("run 100%% %f"), "run 100%");
}

class StartProcess : public ::testing::Test {
 protected:
  // Writes a shell script with a shebang and makes it executable with 0755, so startProcess can
  // run the path directly without a shell; returns that path.
  std::string script(const std::string& name, const std::string& body) {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
    return path;
  }
  std::string logText() {
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  test::TempFolder folder{"sumwick-platform"};
  // The folder member is declared before dir because dir is initialised from it, and log is built
  // from dir in turn.
  std::string dir = folder.path(), log = dir + "/log";
};

TEST_F(StartProcess, ReportsSuccessFailureAndMissingPrograms) {
  // "a b" reaches the script as one argument, but echo joins all its arguments with blanks, so the
  // log reads "a b c". A nonzero exit, a missing program and an empty command all report false.
  EXPECT_TRUE(startProcess({script("ok", "echo \"$@\" > " + log + "\n"), "a b", "c"}, 1000));
  EXPECT_EQ(logText(), "a b c\n");
  EXPECT_FALSE(startProcess({script("fails", "exit 3\n")}, 1000));
  EXPECT_FALSE(startProcess({dir + "/missing"}, 1000));
  EXPECT_FALSE(startProcess({}, 1000));
}

// The script sleeps for 5 s, so it is still running when the 1000 ms ready time ends; that counts
// as success. A duration between 900 and 2500 ms shows the call waited out the ready time but did
// not wait for the program to exit.
TEST_F(StartProcess, WaitsAtMostTheReadyTimeForAProgramThatKeepsRunning) {
  // <chrono> does not compile with GBK literals; the monotonic clock it is.
  auto nowMs = [] {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Converts to milliseconds: 12 s plus 345000000 ns gives 12345.
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
  };
  const long start = nowMs();
  EXPECT_TRUE(startProcess({script("browser", "sleep 5\n")}, 1000));
  const long took = nowMs() - start;
  EXPECT_LT(took, 2500);
  EXPECT_GE(took, 900);
}

TEST_F(StartProcess, ExplorerCommandLineGoesToTheDesktopOpenerWithoutAShell) {
  // A fake xdg-open placed first on PATH records the number of arguments it received and its first
  // argument.
  script("xdg-open", "echo \"$#:$1\" > " + log + "\n");
  const std::string path = getenv("PATH");
  setenv("PATH", (dir + ":" + path).c_str(), 1);
  PosixDesktop desktop;
  EXPECT_TRUE(desktop.runProgram("explorer.exe https://www.example.com/?a=1&b=$HOME"));
  setenv("PATH", path.c_str(), 1);
  // "1:" shows the address arrived as a single argument, with & and $HOME left as written, so no
  // shell split or expanded it.
  EXPECT_EQ(logText(), "1:https://www.example.com/?a=1&b=$HOME\n");
}

}  // namespace
}  // namespace sumwick
