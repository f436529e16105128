// Start-up and shutdown of whole processes on the test display: the probe
// (the program's start-up and shutdown with a recording runtime) for the
// order of the steps, the references released and the fatal errors, and the
// real program for its exit code after each way of closing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "generation/program_state.h"
#include "tests/support/scoped_env.h"

// Last: Xlib defines macros (None, Status) that clash with C++ names.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

struct Process {
  pid_t pid = -1;
};

Process spawn(const std::vector<std::string>& args, const std::string& folder = "/") {
  Process p;
  p.pid = fork();
  if (p.pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return p;
}

// The exit code, or -1000 after a signal, or -2000 when still running at the
// deadline (then it is killed).
int waitExit(Process p, std::chrono::milliseconds limit = 20s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(p.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(p.pid, SIGKILL);
      waitpid(p.pid, &status, 0);
      return -2000;
    }
    std::this_thread::sleep_for(20ms);
  }
  if (WIFEXITED(status)) return static_cast<signed char>(WEXITSTATUS(status));
  return -1000;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

bool waitForLine(const std::string& log, const std::string& line, std::chrono::milliseconds limit = 15s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    for (const auto& l : lines(readFile(log)))
      if (l == line) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

std::string run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// The main window of the process, once it is on the screen; 0 when none.
unsigned long findWindow(Process p) {
  const std::string out = run("timeout 15 xdotool search --sync --onlyvisible --pid " + std::to_string(p.pid) +
                              " --name 'Sumwick V1.8' 2>/dev/null | head -1");
  return std::strtoul(out.c_str(), nullptr, 10);
}

void pressEsc(unsigned long window) {
  run("xdotool windowfocus --sync " + std::to_string(window) + " key Escape");
}

// What a window manager sends when the title bar's close button is clicked.
void clickCloseButton(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XCloseDisplay(display);
}

class Probe : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/sumwick-startup-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    log = name;
  }
  void TearDown() override { unlink(log.c_str()); }

  Process start(std::vector<std::string> options = {}) {
    std::vector<std::string> args{STARTUP_PROBE, log};
    args.insert(args.end(), options.begin(), options.end());
    return spawn(args);
  }
  std::vector<std::string> logLines() const { return lines(readFile(log)); }

  std::string log;
};

TEST_F(Probe, StartsInOrderAndEndsReleasingNothingWithoutAGeneration) {
  const Process p = start();
  ASSERT_TRUE(waitForLine(log, "ready"));
  const unsigned long window = findWindow(p);
  ASSERT_NE(window, 0u);
  pressEsc(window);
  EXPECT_EQ(waitExit(p), 0);
  const std::vector<std::string> expected{
      "initialise",
      "services: state installed documents=empty texts=absent exit routine=releaseGlobals rounding=nearest "
      "traps=none",
      "created event ran: on screen=no seeded=yes generationStarted=0",
      "shown",
      "loop running",
      "ready",
      "hidden",
      "window destroyed: Application=0 Documents=0 Selection=0 Font=0",
      "exit routine: Application=0 Documents=0 Selection=0 Font=0",
      "exit routine done: state freed Application=0 Documents=0 Selection=0 Font=0",
      "automation shut down",
      "exit code 0",
  };
  EXPECT_EQ(logLines(), expected);
}

TEST_F(Probe, ExitRoutineReleasesTheLastGenerationsDocumentsAfterTheExitAction) {
  const Process p = start({"--generate", "2"});
  ASSERT_TRUE(waitForLine(log, "ready"));
  const unsigned long window = findWindow(p);
  ASSERT_NE(window, 0u);
  clickCloseButton(window);
  EXPECT_EQ(waitExit(p), 0);
  const std::vector<std::string> all = logLines();
  // Each generation leaves Word's application with the window and its
  // Documents in the program-wide holder; the first one's is gone.
  const std::vector<std::string> expected(all.begin() + 5 < all.end() ? all.begin() + 5 : all.end(), all.end());
  EXPECT_EQ(expected, (std::vector<std::string>{
                          "generation 1: generationStarted=1 Application=1 Documents=1 Selection=0 Font=0",
                          "generation 2: generationStarted=1 Application=1 Documents=1 Selection=0 Font=0",
                          "ready",
                          "hidden",
                          "visitMakerPage starts explorer.exe https://www.example.com/ (window on screen: no)",
                          "window destroyed: Application=0 Documents=1 Selection=0 Font=0",
                          "exit routine: Application=0 Documents=1 Selection=0 Font=0",
                          "exit routine done: state freed Application=0 Documents=0 Selection=0 Font=0",
                          "automation shut down",
                          "exit code 0",
                      }));
}

// A session that ends (SIGTERM, SIGHUP) or Ctrl+C (SIGINT) closes the window
// as the user's close does and lets go of the office's references as at a
// normal end, but opens no web page: no user closed the window.
TEST_F(Probe, EndSignalsEndAsAtANormalEndWithoutTheExitAction) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    std::ofstream(log, std::ios::trunc);  // not the last run's "ready"
    const Process p = start({"--generate", "2"});
    ASSERT_TRUE(waitForLine(log, "ready"));
    kill(p.pid, signal);
    EXPECT_EQ(waitExit(p), 0);
    std::vector<std::string> all = logLines();
    const auto ready = std::find(all.begin(), all.end(), "ready");
    ASSERT_NE(ready, all.end());
    EXPECT_EQ(std::vector<std::string>(ready + 1, all.end()),
              (std::vector<std::string>{
                  "hidden",
                  "window destroyed: Application=0 Documents=1 Selection=0 Font=0",
                  "exit routine: Application=0 Documents=1 Selection=0 Font=0",
                  "exit routine done: state freed Application=0 Documents=0 Selection=0 Font=0",
                  "automation shut down",
                  "exit code 0",
              }));
  }
}

// Asked again while it lets go of the office (which may wait seconds for an
// office that does not answer), the program ends at once, by that signal,
// and hands the office to the clean-up program instead. Asked once, it
// waits: the first signal's run is the table's first.
TEST_F(Probe, ASecondEndSignalWhileLettingGoOfTheOfficeEndsAtOnce) {
  const std::pair<int, int> cases[] = {{SIGTERM, 0}, {SIGTERM, SIGTERM}, {SIGHUP, SIGINT}, {SIGINT, SIGHUP}};
  for (auto [first, second] : cases) {
    SCOPED_TRACE(std::string(strsignal(first)) + (second ? std::string(", then ") + strsignal(second) : ""));
    std::ofstream(log, std::ios::trunc);
    const Process p = start({"--generate", "1", "--fault", "slow-end"});
    ASSERT_TRUE(waitForLine(log, "ready"));
    kill(p.pid, first);
    ASSERT_TRUE(waitForLine(log, "letting go of the office"));
    if (!second) {
      EXPECT_EQ(waitExit(p, 1s), -2000);  // still letting go; then killed
      continue;
    }
    const auto asked = std::chrono::steady_clock::now();
    kill(p.pid, second);
    int status = 0;
    while (waitpid(p.pid, &status, WNOHANG) == 0)
      if (std::chrono::steady_clock::now() - asked > 5s) {
        kill(p.pid, SIGKILL);
        waitpid(p.pid, &status, 0);
      } else {
        std::this_thread::sleep_for(10ms);
      }
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == second) << status;
    const std::vector<std::string> all = logLines();
    const auto letting = std::find(all.begin(), all.end(), "letting go of the office");
    EXPECT_EQ(std::vector<std::string>(letting, all.end()),
              (std::vector<std::string>{"letting go of the office", "office handed over (other thread)"}));
  }
}

struct FatalCase {
  const char* fault;
  std::string message;  // UTF-8
  bool servicesReached;  // the exit routine was registered
  bool windowShown;
};

TEST_F(Probe, FatalErrorsShowTheBoxAndEndWithMinusOneWithoutTheExitRoutine) {
  const FatalCase cases[] = {
      {"description", "载入窗口模板数据段出错!", false, false},
      {"window", "载入启动窗口失败", true, false},
      {"globals", "分配 " + std::to_string(sizeof(sumwick::ProgramState)) + " 字节内存失败!", false, false},
      // the main window is open and a generation has passed its checks
      {"generation", "分配 70368744177664 字节内存失败!", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const Process p = start({"--generate", "1", "--fault", c.fault});
    EXPECT_EQ(waitExit(p), -1);
    const std::string text = readFile(log);
    const std::string box = "box caption=错误 text=运行时出错!\\r\\n\\r\\n错误信息：" + c.message +
                            "\\r\\n owner=none icon=stop buttons=ok\n";
    EXPECT_NE(text.find(box + "automation shut down\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("exit routine:"), std::string::npos);
    EXPECT_EQ(text.find("visitMakerPage"), std::string::npos);
    EXPECT_EQ(text.find("window destroyed"), std::string::npos);
    EXPECT_EQ(text.find("exit code"), std::string::npos);
    EXPECT_EQ(text.find("services:") != std::string::npos, c.servicesReached);
    EXPECT_EQ(text.find("\nshown\n") != std::string::npos, c.windowShown);
  }
}

// The real program, started from another folder.
class RealProgram : public ::testing::Test {
 protected:
  static std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/')); }
};

TEST_F(RealProgram, EndsWithZeroWhenClosedByEscTheCloseButtonOrASignal) {
  for (const char* way : {"Esc", "close button", "SIGTERM"}) {
    SCOPED_TRACE(way);
    const Process p = spawn({SUMWICK_PROGRAM}, "/");
    const unsigned long window = findWindow(p);
    ASSERT_NE(window, 0u);
    char cwd[4096] = {};
    const ssize_t n = readlink(("/proc/" + std::to_string(p.pid) + "/cwd").c_str(), cwd, sizeof cwd - 1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(cwd, static_cast<std::size_t>(n)), folderOf(SUMWICK_PROGRAM));
    if (way == std::string("Esc"))
      pressEsc(window);
    else if (way == std::string("close button"))
      clickCloseButton(window);
    else
      kill(p.pid, SIGTERM);
    EXPECT_EQ(waitExit(p), 0);
  }
}

// The program draws no GL and its theme's marks need no SVG: neither a GL
// driver (Mesa and LLVM, about 100 ms and 44 MB on a fresh display) nor the
// SVG loader (about 20 ms and 7 MB) is loaded to show the window.
TEST_F(RealProgram, ShowsTheWindowWithoutLoadingGlOrTheSvgLoader) {
  const sumwick::testing::ScopedEnv theme("GTK_THEME", nullptr);  // the toolkit's own theme
  const Process p = spawn({SUMWICK_PROGRAM}, "/");
  const unsigned long window = findWindow(p);
  ASSERT_NE(window, 0u);
  std::this_thread::sleep_for(300ms);  // painted
  const std::string maps = readFile("/proc/" + std::to_string(p.pid) + "/maps");
  for (const char* library : {"libGLX", "libEGL", "libLLVM", "_dri.so", "librsvg"})
    EXPECT_EQ(maps.find(library), std::string::npos) << library;
  pressEsc(window);
  EXPECT_EQ(waitExit(p), 0);
}

}  // namespace
