// The requests to end the program that come as signals: SIGTERM (a desktop
// session logging out, a service manager), SIGHUP (the session or terminal
// gone) and SIGINT (Ctrl+C). While the window is open each becomes one call
// on the main thread, made from whichever event loop runs (a message box's
// included). The signal handler only writes the signal's number into a pipe
// that is watched: it makes no call that is unsafe in a signal handler.
#pragma once
#include <functional>
#include <memory>

namespace sumwick {

// Stops watching when destroyed; the handlers stay installed, so a signal
// that comes later is only noted in the pipe.
class EndSignalWatch {
 public:
  virtual ~EndSignalWatch() = default;
};

// Call after the toolkit has started; null when the pipe cannot be made or
// watched (the signals then keep their default action). What `onEnd` does
// is the caller's; it is called on the main thread.
std::unique_ptr<EndSignalWatch> watchEndSignals(std::function<void()> onEnd);

// For the end of the program, once its event loop has ended: letting go of
// the office may take seconds, and someone who asks again does not wait for
// it. An end signal from now on (one that came since the loop ended
// included) runs `handOver` on a thread of its own, then ends the process
// by that signal at once, whatever the main thread is doing. Null where
// watchEndSignals made no pipe.
std::unique_ptr<EndSignalWatch> endAtOnceOnSignal(std::function<void()> handOver);

}  // namespace sumwick
