#include "harness/crash_report.h"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sumwick::test {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

void write(const char* text) {
  if (::write(STDERR_FILENO, text, std::strlen(text)) < 0) {
  }
}

// Only async-signal-safe calls: no allocation, no stdio.
void onCrash(int signal) {
  write("\n*** died of ");
  write(sigabbrev_np(signal) ? sigabbrev_np(signal) : "a signal");
  write("; stack:\n");
  void* frames[64];
  ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
  // the default action once the handler returns: the signal is blocked here
  ::raise(signal);
}

}  // namespace

void reportCrashes() {
  // backtrace() loads its unwinder on first use, which allocates: done now,
  // not in the handler.
  void* frame;
  ::backtrace(&frame, 1);
  // a stack of its own, so that a stack overflow is reported too
  static char stack[64 * 1024];
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = sizeof stack;
  ::sigaltstack(&alternate, nullptr);
  struct sigaction action {};
  action.sa_handler = onCrash;
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

std::string describeWaitStatus(int status) {
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
  }
  return "status " + std::to_string(status);
}

}  // namespace sumwick::test
