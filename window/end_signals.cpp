#include "window/end_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

namespace sumwick {
namespace {

// The pipe's ends; made once per process.
int readEnd = -1;
int pipeWriteEnd = -1;

extern "C" void noteEndSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  // Non-blocking: a full pipe has already woken its watcher.
  if (write(pipeWriteEnd, &byte, 1) < 0) {
    // nothing to do
  }
  errno = saved;
}

// The number of the latest signal noted in the pipe, 0 for none; empties it.
int takeSignals() {
  char bytes[64];
  int latest = 0;
  for (ssize_t n; (n = read(readEnd, bytes, sizeof bytes)) > 0;) latest = bytes[n - 1];
  return latest;
}

class LoopWatch final : public EndSignalWatch, public wxEventLoopSourceHandler {
 public:
  explicit LoopWatch(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
    source_.reset(wxEventLoopBase::AddSourceForFD(readEnd, this, wxEVENT_SOURCE_INPUT));
  }
  bool ok() const { return source_ != nullptr; }

  void OnReadWaiting() override {
    takeSignals();
    onEnd_();
  }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

 private:
  std::function<void()> onEnd_;
  std::unique_ptr<wxEventLoopSource> source_;
};

// A thread that waits for the signal pipe, and for a pipe of its own that
// stops it.
class EndingWatch final : public EndSignalWatch {
 public:
  explicit EndingWatch(std::function<void()> handOver) : handOver_(std::move(handOver)) {
    if (pipe2(stop_, O_CLOEXEC) == 0) thread_ = std::thread([this] { watch(); });
  }
  ~EndingWatch() override {
    if (!thread_.joinable()) return;
    if (write(stop_[1], "", 1) == 1) thread_.join();
    else thread_.detach();  // it ends with the process
    close(stop_[0]);
    close(stop_[1]);
  }
  bool ok() const { return thread_.joinable(); }

 private:
  void watch() {
    pollfd watched[] = {{readEnd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    int signal = 0;
    while (signal == 0) {
      if (poll(watched, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (watched[1].revents) return;
      signal = takeSignals();
    }
    if (handOver_) handOver_();
    // Ended by the signal itself, as by its default action.
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
  }

  std::function<void()> handOver_;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<EndSignalWatch> watchEndSignals(std::function<void()> onEnd) {
  if (readEnd < 0) {
    int ends[2];
    // Close-on-exec: the programs the window starts do not inherit it.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    readEnd = ends[0];
    pipeWriteEnd = ends[1];
  }
  auto watch = std::make_unique<LoopWatch>(std::move(onEnd));
  if (!watch->ok()) return nullptr;
  struct sigaction action {};
  action.sa_handler = noteEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
  return watch;
}

std::unique_ptr<EndSignalWatch> endAtOnceOnSignal(std::function<void()> handOver) {
  if (readEnd < 0) return nullptr;
  auto watch = std::make_unique<EndingWatch>(std::move(handOver));
  if (!watch->ok()) return nullptr;
  return watch;
}

}  // namespace sumwick
