// The requests to end the program that come as signals: SIGTERM (a desktop
// session logging out, a service manager), SIGHUP (the session or terminal
// gone) and SIGINT (Ctrl+C). Each becomes one call on the main thread, made
// from whichever event loop runs (a message box's included). The signal
// handler only writes a byte into a pipe that the event loop watches: it
// makes no call that is unsafe in a signal handler. What the call does is the
// caller's; this file does not end anything itself.
#pragma once
#include <functional>
#include <memory>

namespace sumwick {

// Stops watching when destroyed; the handlers stay installed, so a signal
// that comes later (the program is ending anyway) is ignored.
class EndSignalWatch {
 public:
  virtual ~EndSignalWatch() = default;
};

// Call after the toolkit has started; null when the pipe cannot be made or
// watched (the signals then keep their default action).
std::unique_ptr<EndSignalWatch> watchEndSignals(std::function<void()> onEnd);

}  // namespace sumwick
