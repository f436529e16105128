#include "window/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

namespace sumwick {
namespace {

// The pipe's write end, for the handler; made once per process.
int pipeWriteEnd = -1;

extern "C" void noteEndSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // Non-blocking: a full pipe has already woken the loop.
  if (write(pipeWriteEnd, &byte, 1) < 0) {
    // nothing to do
  }
  errno = saved;
}

class Watch final : public EndSignalWatch, public wxEventLoopSourceHandler {
 public:
  Watch(int readEnd, std::function<void()> onEnd) : readEnd_(readEnd), onEnd_(std::move(onEnd)) {
    source_.reset(wxEventLoopBase::AddSourceForFD(readEnd_, this, wxEVENT_SOURCE_INPUT));
  }
  bool ok() const { return source_ != nullptr; }

  void OnReadWaiting() override {
    char bytes[64];
    while (read(readEnd_, bytes, sizeof bytes) > 0) {
    }
    onEnd_();
  }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override {}

 private:
  int readEnd_;
  std::function<void()> onEnd_;
  std::unique_ptr<wxEventLoopSource> source_;
};

int readEnd = -1;

}  // namespace

std::unique_ptr<EndSignalWatch> watchEndSignals(std::function<void()> onEnd) {
  if (readEnd < 0) {
    int ends[2];
    // Close-on-exec: the programs the window starts do not inherit it.
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
    readEnd = ends[0];
    pipeWriteEnd = ends[1];
  }
  auto watch = std::make_unique<Watch>(readEnd, std::move(onEnd));
  if (!watch->ok()) return nullptr;
  struct sigaction action {};
  action.sa_handler = noteEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
  return watch;
}

}  // namespace sumwick
