#include "window/start_program.h"

#include <fenv.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include <pango/pangocairo.h>

#include "common/texts.h"
#include "platform/desktop.h"
#include "window/theme_marks.h"
#include "window/wx_text.h"
#include "platform/system_clock.h"
#include "platform/processes.h"
#include "platform/program_folder.h"
#include "window/end_signals.h"

namespace sumwick {
namespace {

ProgramState* globals = nullptr;
ExitRoutine exitSlot = nullptr;
ProgramRuntime* activeRuntime = nullptr;
pthread_t mainThread;
bool mainThreadKnown = false;
bool fatalInProgress = false;
bool toolkitReady = false;

class ProgramApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// The toolkit's initialisation may leave traps or another rounding behind;
// the arithmetic wants quiet default results and round to nearest.
void resetFloatingPoint() {
  fesetenv(FE_DFL_ENV);
  fedisableexcept(FE_ALL_EXCEPT);
  fesetround(FE_TONEAREST);
}

void setCurrentDirectoryToExecutableFolder() {
  const std::string folder = executableFolder();
  if (folder.empty()) return;
  if (chdir(folder.c_str()) != 0) {
    // the directory stays where it was
  }
}

// A window that is missing any of its visible controls was not created.
bool windowComplete(const MainWindow& window, const WindowDescription& description) {
  for (const auto& c : description.controls) {
    const bool visual = c.kind != ControlKind::Timer && c.kind != ControlKind::WordApplication &&
                        c.kind != ControlKind::WordDocuments;
    if (visual && !window.control(c.name)) return false;
  }
  return true;
}

void restoreEnvironment();

// A signal to end the program closes the main window as the user's close
// does, but a session that ends is no user's close: no exit action.
void endOnSignal() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* main = dynamic_cast<MainWindow*>(window)) main->closeWithoutExitAction();
}

void loadWindow(ProgramRuntime& runtime, const WindowDescription& description) {
  MainWindow* window = runtime.createMainWindow(description, runtime.windowServices(*globals));
  if (!window) fatalRuntimeError(kWindowNotCreated);
  restoreEnvironment();
  window->Show();
}

// Runs until no window of the program is left; the toolkit ends its loop
// when the last top-level window has been destroyed.
void runMessageLoop() {
  if (wxTopLevelWindows.IsEmpty()) return;
  wxTheApp->OnRun();
}

// Without a toolkit to show the box (or off the main thread) the text goes
// to standard error.
void writeToStandardError(std::string_view text) {
  const std::string utf8 = gbkToUtf8(text);
  if (write(STDERR_FILENO, utf8.data(), utf8.size()) < 0) {
    // nothing more can be done
  }
}

bool onMainThread() { return mainThreadKnown && pthread_equal(pthread_self(), mainThread); }

// The toolkit, started lighter than by default:
// - The window's first text waits for fontconfig to read its configuration
//   and caches, which Pango does on a thread of its own once the main
//   thread's font map exists. Made first, that runs while GTK starts.
// - The program draws no GL, but GTK probes for it when it opens the display,
//   loading Mesa and LLVM: about 100 ms and 44 MB. GTK reads GDK_GL once, as
//   it starts. The environment is changed before the font thread starts and
//   given back once that thread is done (restoreEnvironment): setenv while
//   another thread reads the environment is a race.
// - The theme's check marks without SVG (see theme_marks.h).
std::optional<std::string> givenGdkGl;

bool startToolkit(int& argc, char** argv) {
  if (const char* given = std::getenv("GDK_GL")) givenGdkGl = given;
  setenv("GDK_GL", "disable", 1);
  pango_cairo_font_map_get_default();
  const bool started = wxEntryStart(argc, argv);
  if (started) useThemeMarksWithoutSvg();
  return started;
}

// The programs the window starts later (the office, the browser) get the
// environment as it was. Called once the window's captions have been
// measured, which waited for the font thread to finish.
void restoreEnvironment() {
  if (givenGdkGl) setenv("GDK_GL", givenGdkGl->c_str(), 1);
  else unsetenv("GDK_GL");
}

}  // namespace

MainWindow* ProgramRuntime::createMainWindow(const WindowDescription& description, WindowServices services) {
  MainWindow* window = MainWindow::load(description, std::move(services));
  if (window && !windowComplete(*window, description)) {
    window->Destroy();
    return nullptr;
  }
  return window;
}

SumwickRuntime::SumwickRuntime(std::string makerHomePage) : makerHomePage_(std::move(makerHomePage)) {}

const WindowDescription* SumwickRuntime::initialise() {
  // The office is reached on first use; here its connection layer is set up.
  backends_ = makeBackends();
  clock_ = std::make_unique<SystemClock>();
  desktop_ = std::make_unique<PosixDesktop>();
  setCurrentDirectoryToExecutableFolder();
  const WindowDescription& description = mainWindowDescription();
  return checkWindowDescription(description) ? &description : nullptr;
}

WindowServices SumwickRuntime::windowServices(ProgramState& state) {
  return {state, *clock_, *backends_.registry, *backends_.templates, *backends_.automation, *desktop_,
          makerHomePage_};
}

std::function<void()> SumwickRuntime::officeHandOver() {
  return backends_.automation ? sumwick::officeHandOver(*backends_.automation) : nullptr;
}

void SumwickRuntime::shutdownAutomation() {
  backends_.automation.reset();
  backends_.registry.reset();
  backends_.templates.reset();
  removeTemporaryProgramFolder();
}

int runProgram(int argc, char** argv, ProgramRuntime& runtime) {
  activeRuntime = &runtime;
  mainThread = pthread_self();
  mainThreadKnown = true;
  wxApp::SetInstance(new ProgramApp);
  if (!startToolkit(argc, argv)) return -1;  // the toolkit has said why
  if (!wxTheApp->CallOnInit()) {
    wxEntryCleanup();
    return -1;
  }
  toolkitReady = true;
  auto endSignals = watchEndSignals(endOnSignal);
  const int code = startProgram(runtime);
  endSignals.reset();
  // Letting go of the office may take seconds; asked to end again, the
  // program ends at once and leaves the office to the clean-up program.
  auto endAtOnce = endAtOnceOnSignal(runtime.officeHandOver());
  if (ExitRoutine routine = std::exchange(exitSlot, nullptr)) routine();
  toolkitReady = false;
  wxTheApp->OnExit();
  wxEntryCleanup();
  runtime.shutdownAutomation();
  endAtOnce.reset();
  activeRuntime = nullptr;
  return code;
}

int startProgram(ProgramRuntime& runtime) {
  activeRuntime = &runtime;
  const WindowDescription* description = runtime.initialise();
  if (!description) fatalRuntimeError(kDescriptionUnreadable);
  resetFloatingPoint();
  allocateGlobals();
  registerExitRoutine(&releaseGlobals);
  loadWindow(runtime, *description);
  runMessageLoop();
  return 0;
}

void allocateGlobals() { globals = new ProgramState; }

void releaseGlobals() {
  if (!globals) return;
  globals->wordDocuments.reset();
  // Owned texts give their storage back; an empty one holds none.
  for (std::string* text :
       {&globals->decimalSuffixFirst, &globals->decimalSuffixSecond, &globals->firstDraw, &globals->secondDraw})
    std::string().swap(*text);
  delete std::exchange(globals, nullptr);
}

ProgramState* programState() { return globals; }

void registerExitRoutine(ExitRoutine routine) { exitSlot = routine; }

ExitRoutine exitRoutine() { return exitSlot; }

bool checkWindowDescription(const WindowDescription& description) {
  if (description.title.empty() || description.outerWidth <= 0 || description.outerHeight <= 0 ||
      description.controls.empty())
    return false;
  std::set<std::string_view> names, groups;
  for (const auto& c : description.controls) {
    if (c.name.empty() || !names.insert(c.name).second) return false;
    if (c.kind == ControlKind::GroupBox) groups.insert(c.name);
    if (c.kind == ControlKind::Timer && c.interval <= 0) return false;
  }
  for (const auto& c : description.controls) {
    if (c.parent.empty()) continue;
    if (c.parent == c.name || !groups.contains(c.parent)) return false;
  }
  // Every chain of parents ends at the window.
  for (const auto& c : description.controls) {
    std::string_view parent = c.parent;
    for (std::size_t steps = 0; !parent.empty(); ++steps) {
      if (steps > description.controls.size()) return false;
      for (const auto& p : description.controls)
        if (p.name == parent) {
          parent = p.parent;
          break;
        }
    }
  }
  return true;
}

std::string fatalErrorText(std::string_view message) {
  std::string text = "运行时出错!\r\n\r\n";
  if (!message.empty()) {
    text += "错误信息：";
    text += message;
    text += "\r\n";
  }
  return text;
}

void fatalRuntimeError(std::string_view message) {
  if (fatalInProgress) {
    // Failed again while reporting: end at once.
    std::_Exit(-1);
  }
  fatalInProgress = true;
  const std::string text = fatalErrorText(message);
  if (toolkitReady && onMainThread()) {
    wxMessageDialog box(nullptr, toWx(text), toWx("错误"), wxOK | wxICON_STOP | wxDIALOG_NO_PARENT);
    box.ShowModal();
  } else {
    writeToStandardError(text);
  }
  exitSlot = nullptr;
  if (activeRuntime && onMainThread())
    activeRuntime->shutdownAutomation();
  std::fflush(nullptr);
  // Handlers may be half-way and the heap exhausted: no destructor runs.
  std::_Exit(-1);
}

std::string allocationFailedMessage(std::size_t size) {
  std::string message = "分配 %d 字节内存失败!";
  message.replace(message.find("%d"), 2, std::to_string(size));
  return message;
}

void reportAllocationFailure(std::size_t size) {
  if (fatalInProgress) {
    static const char text[] = "out of memory while reporting a fatal error\n";
    if (write(STDERR_FILENO, text, sizeof text - 1) < 0) {
      // nothing more can be done
    }
    std::_Exit(-1);
  }
  fatalRuntimeError(allocationFailedMessage(size));
}

}  // namespace sumwick
