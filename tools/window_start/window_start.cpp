// Times the window start: from process start to the main window mapped, for
// the program (or several builds of it, to compare) and for a bare wx frame,
// taken alternately, each start on an X server of its own (Xvfb, started here
// and stopped after it). Also reads
// each one's RSS a second after the map. With --sheets, runs the sheets probe
// instead: the program's RSS after five sheets. Prints medians.
// Starts and stops only its own children: Xvfb, the program, the probe.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/median.h"

namespace {

using sumwick::tools::median;
using Steady = std::chrono::steady_clock;

void stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 300; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Starts argv with DISPLAY set and, for the bare frame, GL left alone as the
// program leaves it; standard output to outFd (or /dev/null), errors dropped.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display, bool bare, int outFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("DISPLAY", display.c_str(), 1);
  // The program turns GTK's GL probe off itself; the floor does the same,
  // unless GDK_GL is set here (GDK_GL= gives wx's default start).
  if (bare) setenv("GDK_GL", "disable", 0);
  std::freopen("/dev/null", "w", stderr);
  if (outFd >= 0) dup2(outFd, STDOUT_FILENO);
  else std::freopen("/dev/null", "w", stdout);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

// A new Xvfb on a display number it picks itself; stopped on destruction.
class XServer {
 public:
  XServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::freopen("/dev/null", "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes its display number once it takes connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XServer() {
    if (pid_ > 0) stop(pid_);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

double rssMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return 0;
}

struct Start {
  double mappedMs;
  double rssMb;
};

// Process start to the first top-level window mapped, then the RSS after a
// second of idling.
std::optional<Start> timeStart(const std::string& program, bool bare) {
  XServer server;
  if (server.display().empty()) return std::nullopt;
  Display* x = XOpenDisplay(server.display().c_str());
  if (!x) return std::nullopt;
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  XSync(x, False);
  const auto t0 = Steady::now();
  const pid_t pid = spawn({program}, server.display(), bare);
  std::optional<Start> result;
  const auto deadline = t0 + std::chrono::seconds(20);
  while (!result && Steady::now() < deadline) {
    while (!result && XPending(x)) {
      XEvent e;
      XNextEvent(x, &e);
      if (e.type == MapNotify && !e.xmap.override_redirect)
        result = Start{std::chrono::duration<double, std::milli>(Steady::now() - t0).count(), 0};
    }
    pollfd p{ConnectionNumber(x), POLLIN, 0};
    if (!result) poll(&p, 1, 50);
  }
  if (result) {
    sleep(1);
    result->rssMb = rssMb(pid);
  }
  stop(pid);
  XCloseDisplay(x);
  return result;
}

// The probe's "VmRSS <label> <kB>" lines in MB, in the probe's order.
std::vector<std::pair<std::string, double>> runProbe(const std::string& probe, int sheets) {
  std::vector<std::pair<std::string, double>> out;
  XServer server;
  if (server.display().empty()) return out;
  int fds[2];
  // Close-on-exec: only the probe's standard output may hold the write end.
  if (pipe2(fds, O_CLOEXEC) != 0) return out;
  const pid_t pid = spawn({probe, "--sheets", std::to_string(sheets)}, server.display(), false, fds[1]);
  close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("VmRSS ", 0) != 0) continue;
    const size_t last = line.rfind(' ');
    out.emplace_back(line.substr(6, last - 6), std::atof(line.c_str() + last + 1) / 1024);
  }
  return out;
}

int usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--runs N] [--program PATH]... [--bare PATH]\n"
               "       %s --sheets [--runs N] [--probe PATH]\n",
               self, self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 0;
  bool sheets = false;
  std::vector<std::string> programs;
  std::string bare = SUMWICK_BARE_FRAME, probe = SUMWICK_SHEETS_PROBE;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--sheets") sheets = true;
    else if (i + 1 >= argc) return usage(argv[0]);
    else if (a == "--runs") runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--program") programs.push_back(argv[++i]);
    else if (a == "--bare") bare = argv[++i];
    else if (a == "--probe") probe = argv[++i];
    else return usage(argv[0]);
  }
  signal(SIGPIPE, SIG_IGN);

  if (sheets) {
    if (probe.empty()) {
      std::fprintf(stderr, "built without the office backend: no sheets probe\n");
      return 1;
    }
    if (runs == 0) runs = 3;
    std::vector<std::string> labels;
    std::map<std::string, std::vector<double>> rss;
    for (int run = 0; run < runs; ++run)
      for (const auto& [label, mb] : runProbe(probe, 5)) {
        if (!rss.contains(label)) labels.push_back(label);
        rss[label].push_back(mb);
      }
    std::printf("program RSS on a new X server, medians of %d runs (MB)\n", runs);
    for (const auto& label : labels)
      std::printf("  %-24s %7.1f  (%zu runs)\n", label.c_str(), median(rss[label]), rss[label].size());
    return rss.empty() ? 1 : 0;
  }

  if (runs == 0) runs = 7;
  if (programs.empty()) programs.push_back(SUMWICK_PROGRAM);
  // The bare frame last; each start alternates with the others.
  std::vector<std::string> starts = programs;
  starts.push_back(bare);
  std::vector<std::vector<double>> ms(starts.size()), rss(starts.size());
  // One untimed start of each first: the files are then in the page cache.
  for (size_t i = 0; i < starts.size(); ++i) timeStart(starts[i], i + 1 == starts.size());
  for (int run = 0; run < runs; ++run)
    for (size_t i = 0; i < starts.size(); ++i)
      if (auto s = timeStart(starts[i], i + 1 == starts.size())) {
        ms[i].push_back(s->mappedMs);
        rss[i].push_back(s->rssMb);
      }
  const double bareMs = median(ms.back());
  if (bareMs == 0) {
    std::fprintf(stderr, "no window was mapped (is Xvfb installed?)\n");
    return 1;
  }
  std::printf("process start to window mapped, a new X server each, medians of %d runs\n", runs);
  for (size_t i = 0; i < starts.size(); ++i) {
    const bool isBare = i + 1 == starts.size();
    std::printf("  %s\n    %7.1f ms (%zu mapped)   RSS a second later %6.1f MB", isBare ? "bare frame" : starts[i].c_str(),
                median(ms[i]), ms[i].size(), median(rss[i]));
    if (!isBare) std::printf("   %.2f x the bare frame", median(ms[i]) / bareMs);
    std::printf("\n");
  }
  return 0;
}
