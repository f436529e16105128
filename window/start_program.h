// The program's beginning and end: the start routine, the program-wide
// state it installs, the one exit-routine slot, the shutdown, and the fatal
// runtime error that ends the program from anywhere with exit code -1.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "generation/program_state.h"
#include "window/backends.h"
#include "window/main_window.h"
#include "window/window_description.h"

namespace sumwick {

// What start-up and shutdown ask of the platform. SumwickRuntime is the
// program's own; tests put a recorder in its place.
class ProgramRuntime {
 public:
  virtual ~ProgramRuntime() = default;
  // Makes the office connection layer ready, sets the current directory to
  // the executable's folder and reads the stored window description. Null
  // when the description cannot be read.
  virtual const WindowDescription* initialise() = 0;
  // What the main window works with, for the installed program-wide state.
  virtual WindowServices windowServices(ProgramState& state) = 0;
  // Creates the main window hidden, with its created event run; null when
  // it cannot be created.
  virtual MainWindow* createMainWindow(const WindowDescription& description, WindowServices services);
  // Lets go of the office as Word's last user would (see UnoAutomationServer);
  // an office that holds a sheet stays open with it.
  virtual void shutdownAutomation() = 0;
  // For a program that ends at once while it lets go of the office: hands
  // the office to the clean-up program. Taken on the main thread as the end
  // begins, run on another, also while shutdownAutomation runs. Empty when
  // there is nothing to hand over.
  virtual std::function<void()> officeHandOver() { return {}; }
};

class SumwickRuntime : public ProgramRuntime {
 public:
  explicit SumwickRuntime(std::string makerHomePage);
  const WindowDescription* initialise() override;
  WindowServices windowServices(ProgramState& state) override;
  void shutdownAutomation() override;
  std::function<void()> officeHandOver() override;

 private:
  std::string makerHomePage_;
  Backends backends_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Desktop> desktop_;
};

// The platform's part: the application object, startProgram, then the
// shutdown (exit routine, the toolkit's own clean-up, the automation layer).
// Returns the process exit code.
int runProgram(int argc, char** argv, ProgramRuntime& runtime);

// The start routine; returns 0 once the message loop has ended.
int startProgram(ProgramRuntime& runtime);

// Installs the program-wide state: no Documents reference, absent texts.
void allocateGlobals();
// The exit routine: the Documents reference, then the four texts, then the
// state itself. Runs at most once per installed state.
void releaseGlobals();
// The installed state; null before allocateGlobals and after releaseGlobals.
ProgramState* programState();

using ExitRoutine = void (*)();
// The one exit-routine slot: registering replaces what it held.
void registerExitRoutine(ExitRoutine routine);
ExitRoutine exitRoutine();

// Checks the description's table: unique names, parents that are group
// boxes listed before use, a positive timer interval.
bool checkWindowDescription(const WindowDescription& description);

// The fatal box's text for a message (code page 936).
std::string fatalErrorText(std::string_view message);

// Shows the fatal box (no owner, stop icon, caption "错误"), empties the
// exit-routine slot, shuts the automation layer down and ends the process
// with exit code -1. Nothing else runs: no exit routine, no handler.
[[noreturn]] void fatalRuntimeError(std::string_view message);

// An allocation of size bytes failed: the fatal error with its size.
[[noreturn]] void reportAllocationFailure(std::size_t size);

// Texts of the fatal errors (code page 936).
inline constexpr std::string_view kDescriptionUnreadable = "载入窗口模板数据段出错!";
inline constexpr std::string_view kWindowNotCreated = "载入启动窗口失败";
std::string allocationFailedMessage(std::size_t size);

}  // namespace sumwick
