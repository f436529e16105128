// The program's start-up and shutdown with a recording runtime in place of
// the real one: a fake office, registry, template store and clock, a desktop
// that notes the exit action, and faults on request. Every step it sees goes
// to the log as one line, written at once, so that the log survives a fatal
// end. Fatal boxes are noted and answered OK without being shown.
//
//   startup_probe LOG [--generate N] [--fault description|window|globals|generation|slow-end]
//
// slow-end: letting go of the office takes 30 s, as with an office that
// does not answer.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cfenv>
#include <cstring>
#include <string>
#include <vector>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "harness/fake_office.h"
#include "harness/fakes.h"
#include "window/generate_button.h"
#include "window/start_program.h"

namespace sumwick::test {
extern std::atomic<std::size_t> failingAllocationSize;
}

namespace sumwick {
namespace {

int logFd = -1;

void note(const std::string& line) {
  const std::string text = line + "\n";
  if (write(logFd, text.data(), text.size()) < 0) std::_Exit(3);
}

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

std::string fault;
int generations = 0;
fake::Office* office = nullptr;
MainWindow* window = nullptr;

std::string live() {
  return "Application=" + std::to_string(office->live("Application")) +
         " Documents=" + std::to_string(office->live("Documents")) +
         " Selection=" + std::to_string(office->live("Selection")) +
         " Font=" + std::to_string(office->live("Font"));
}

class NotingDesktop final : public Desktop {
 public:
  bool runProgram(const std::string& commandLine) override {
    note("visitMakerPage starts " + commandLine + " (window on screen: " + (window->IsShown() ? "yes" : "no") +
         ")");
    return true;
  }
  bool openAddress(const std::string&) override { return true; }
  std::string htmlOpenCommand() override { return {}; }
};

char* volatile allocationSink;

// Asks for more memory than there is once Word is being started.
class GreedyOffice final : public fake::Office {
 public:
  std::shared_ptr<word::Application> createObject(const std::string& progId) override {
    if (fault == "generation") {
      allocationSink = new char[std::size_t(1) << 46];
    }
    return fake::Office::createObject(progId);
  }
};

class BoxNoter final : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (!box) return wxID_NONE;
    const long style = box->GetMessageDialogStyle();
    const bool okOnly = (style & wxOK) && !(style & (wxCANCEL | wxYES_NO | wxHELP));
    const long icons = style & (wxICON_ERROR | wxICON_WARNING | wxICON_QUESTION | wxICON_INFORMATION);
    note("box caption=" + box->GetCaption().utf8_string() + " text=" + escaped(box->GetMessage().utf8_string()) +
         " owner=" + (box->GetParentForModalDialog(box->GetParent(), style) ? "window" : "none") +
         " icon=" + (icons == wxICON_STOP ? "stop" : "other") + " buttons=" + (okOnly ? "ok" : "other"));
    return wxID_OK;
  }
};

void notedReleaseGlobals() {
  note("exit routine: " + live());
  releaseGlobals();
  note("exit routine done: state " + std::string(programState() ? "kept" : "freed") + " " + live());
}

void clickGenerate() {
  GenerateButton* button = window->generateButton();
  wxMouseEvent down(wxEVT_LEFT_DOWN), up(wxEVT_LEFT_UP);
  down.SetPosition(wxPoint(5, 5));
  up.SetPosition(wxPoint(5, 5));
  button->GetEventHandler()->ProcessEvent(down);
  button->GetEventHandler()->ProcessEvent(up);
}

// A table whose control names a parent that is not there.
const ControlDescription kOrphan[] = {
    {"a", ControlKind::CheckBox, "nowhere", 0, 0, 10, 10, "", false, 0, 0, Handler::None, 0, ControlLook::Default}};

class ProbeRuntime final : public ProgramRuntime {
 public:
  const WindowDescription* initialise() override {
    note("initialise");
    // Leave a floating-point environment behind that start-up has to undo.
    fesetround(FE_TOWARDZERO);
    feenableexcept(FE_DIVBYZERO | FE_INVALID);
    if (fault == "description") {
      broken_ = mainWindowDescription();
      broken_.controls = kOrphan;
      return checkWindowDescription(broken_) ? &broken_ : nullptr;
    }
    if (fault == "globals") test::failingAllocationSize = sizeof(ProgramState);
    return &mainWindowDescription();
  }

  WindowServices windowServices(ProgramState& state) override {
    const bool textsAbsent = state.decimalSuffixFirst.empty() && state.decimalSuffixSecond.empty() &&
                             state.firstDraw.empty() && state.secondDraw.empty();
    note(std::string("services: state ") + (programState() == &state ? "installed" : "other") +
         " documents=" + (state.wordDocuments ? "held" : "empty") + " texts=" + (textsAbsent ? "absent" : "set") +
         " exit routine=" + (exitRoutine() == &releaseGlobals ? "releaseGlobals" : "other") +
         " rounding=" + (fegetround() == FE_TONEAREST ? "nearest" : "other") +
         " traps=" + (fegetexcept() == 0 ? "none" : "some"));
    // Same routine, noted when it runs.
    registerExitRoutine(&notedReleaseGlobals);
    state_ = &state;
    return {state, clock_, registry_, templates_, office_, desktop_, "https://www.example.com/"};
  }

  MainWindow* createMainWindow(const WindowDescription& description, WindowServices services) override {
    if (fault == "window") {
      note("window not created");
      return nullptr;
    }
    window = ProgramRuntime::createMainWindow(description, std::move(services));
    note(std::string("created event ran: on screen=") + (window->IsShown() ? "yes" : "no") +
         " seeded=" + (state_->random.state() == clock_.ticks ? "yes" : "no") +
         " generationStarted=" + std::to_string(state_->generationStarted));
    window->Bind(wxEVT_SHOW, [](wxShowEvent& event) {
      note(event.IsShown() ? "shown" : "hidden");
      event.Skip();
    });
    window->Bind(wxEVT_DESTROY, [](wxWindowDestroyEvent& event) {
      if (event.GetEventObject() == window) note("window destroyed: " + live());
      event.Skip();
    });
    window->CallAfter([this] {
      note("loop running");
      for (int i = 1; i <= generations; ++i) {
        clickGenerate();
        note("generation " + std::to_string(i) + ": generationStarted=" +
             std::to_string(state_->generationStarted) + " " + live());
      }
      note("ready");
    });
    return window;
  }

  void shutdownAutomation() override {
    if (fault == "slow-end") {
      note("letting go of the office");
      for (unsigned left = 30; left > 0;) left = sleep(left);  // a signal cuts a sleep short
    }
    note("automation shut down");
  }

  std::function<void()> officeHandOver() override {
    const pthread_t main = pthread_self();
    return [main] {
      note(std::string("office handed over (") + (pthread_equal(pthread_self(), main) ? "main" : "other") +
           " thread)");
    };
  }

 private:
  WindowDescription broken_{};
  ProgramState* state_ = nullptr;
  fake::FixedClock clock_;
  fake::FixedRegistry registry_;  // a path with "ffice": Word counts as installed
  fake::Templates templates_;
  GreedyOffice office_;
  NotingDesktop desktop_;

 public:
  ProbeRuntime() { office = &office_; }
};

}  // namespace
}  // namespace sumwick

int main(int argc, char** argv) {
  using namespace sumwick;
  if (argc < 2) return 2;
  logFd = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
  if (logFd < 0) return 2;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--generate") == 0) generations = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--fault") == 0) fault = argv[i + 1];
  }
  BoxNoter boxes;
  boxes.Register();
  ProbeRuntime runtime;
  int programArgc = 1;
  const int code = runProgram(programArgc, argv, runtime);
  note("exit code " + std::to_string(code));
  return code;
}
