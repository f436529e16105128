// The program's memory after sheets: starts the program as it starts itself
// (runProgram, the real main window and the real backends), but on an office
// of its own (headless, a throwaway profile and pipe, never the program's
// shared one). Clicks the generate button through the display N times and
// prints "VmRSS <label> <kB>" when shown and after each sheet; with --maps,
// the largest mappings as well. Then closes the window and stops its office.
// Run it on a display of its own (sumwick_window_start --sheets does).
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "harness/office_sandbox.h"
#include "platform/system_clock.h"
#include "window/generate_button.h"
#include "window/start_program.h"
#include "wordout/template_files.h"
#include "wordout/uno/office_registry.h"
#include "wordout/uno/uno_word.h"

using namespace sumwick;

namespace {

long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  return 0;
}

// Resident kB by mapped file ("[anon]" for memory of no file).
void printLargestMappings() {
  std::ifstream smaps("/proc/self/smaps");
  std::map<std::string, long> byFile;
  std::string current;
  for (std::string line; std::getline(smaps, line);) {
    if (line.rfind("Rss:", 0) == 0) {
      byFile[current] += std::atol(line.c_str() + 4);
    } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
      // "start-end perms offset dev inode   path"
      std::istringstream fields(line);
      std::string range, perms, offset, dev, inode, path;
      fields >> range >> perms >> offset >> dev >> inode;
      std::getline(fields >> std::ws, path);
      current = path.empty() ? "[anon]" : path;
    }
  }
  std::vector<std::pair<long, std::string>> sorted;
  for (const auto& [file, kb] : byFile) sorted.emplace_back(kb, file);
  std::sort(sorted.rbegin(), sorted.rend());
  for (size_t i = 0; i < sorted.size() && i < 25; ++i)
    std::printf("map %7ld kB %s\n", sorted[i].first, sorted[i].second.c_str());
}

// The real clock; every sheet ends with two pauses, counted here.
class CountingClock final : public Clock {
 public:
  uint32_t uptimeTicks() override { return clock_.uptimeTicks(); }
  LocalDateTime localNow() override { return clock_.localNow(); }
  void sleepMs(unsigned ms) override {
    clock_.sleepMs(ms);
    ++pauses;
  }
  int pauses = 0;

 private:
  SystemClock clock_;
};

// Closing after a sheet opens the maker's page: not here.
class QuietDesktop final : public Desktop {
 public:
  bool runProgram(const std::string&) override { return true; }
  bool openAddress(const std::string&) override { return true; }
  std::string htmlOpenCommand() override { return {}; }
};

class ProbeRuntime : public ProgramRuntime {
 public:
  ProbeRuntime(office::OfficeOptions options, std::string templates, int sheets, bool maps)
      : options_(std::move(options)), templatesDir_(std::move(templates)), sheets_(sheets), maps_(maps) {}

  const WindowDescription* initialise() override {
    registry_ = std::make_unique<office::OfficeRegistry>();
    templates_ = std::make_unique<TemplateFiles>(templatesDir_);
    automation_ = std::make_unique<office::UnoAutomationServer>(options_);
    const WindowDescription& description = mainWindowDescription();
    return checkWindowDescription(description) ? &description : nullptr;
  }

  WindowServices windowServices(ProgramState& state) override {
    return {state, clock_, *registry_, *templates_, *automation_, desktop_, "https://www.example.com/"};
  }

  MainWindow* createMainWindow(const WindowDescription& description, WindowServices services) override {
    window_ = ProgramRuntime::createMainWindow(description, std::move(services));
    // Made here: a timer needs the toolkit started.
    timer_ = std::make_unique<wxTimer>();
    timer_->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { step(); });
    timer_->Start(100);
    window_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
      if (event.GetEventObject() == window_) timer_.reset();
      event.Skip();
    });
    return window_;
  }

  void shutdownAutomation() override {
    automation_.reset();
    registry_.reset();
    templates_.reset();
  }

  bool finished() const { return clicks_ == sheets_ && clock_.pauses / 2 == sheets_; }

 private:
  void step() {
    if (busy_ || !window_ || !window_->IsShownOnScreen()) return;
    busy_ = true;
    const int done = clock_.pauses / 2;
    if (!shownReported_) {
      wxMilliSleep(500);
      std::printf("VmRSS shown %ld\n", statusKb("VmRSS:"));
      shownReported_ = true;
    } else if (done > reported_) {
      reported_ = done;
      std::printf("VmRSS after sheet %d %ld\n", done, statusKb("VmRSS:"));
    }
    std::fflush(stdout);
    if (done == sheets_ || ++ticks_ > 3000) {
      if (maps_) printLargestMappings();
      std::printf("VmHWM %ld\n", statusKb("VmHWM:"));
      timer_->Stop();
      window_->Close();
    } else if (clicks_ == done) {
      // Through the display, like the user: onto the button and click.
      const wxRect rect = window_->generateButton()->GetScreenRect();
      wxUIActionSimulator sim;
      sim.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
      sim.MouseClick();
      ++clicks_;
    }
    busy_ = false;
  }

  office::OfficeOptions options_;
  std::string templatesDir_;
  int sheets_;
  bool maps_;
  CountingClock clock_;
  QuietDesktop desktop_;
  std::unique_ptr<Registry> registry_;
  std::unique_ptr<TemplateStore> templates_;
  std::unique_ptr<word::AutomationServer> automation_;
  MainWindow* window_ = nullptr;
  std::unique_ptr<wxTimer> timer_;
  bool busy_ = false;
  bool shownReported_ = false;
  int clicks_ = 0;
  int reported_ = 0;
  int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int sheets = 5;
  bool maps = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--sheets" && i + 1 < argc) sheets = std::max(1, std::atoi(argv[++i]));
    else if (a == "--maps") maps = true;
    else {
      std::fprintf(stderr, "usage: %s [--sheets N] [--maps]\n", argv[0]);
      return 2;
    }
  }
  // its office's temporary files and pipes go with the sandbox
  test::OfficeSandbox sandbox("sumwick-sheets-probe");
  office::OfficeOptions options = sandbox.options();
  options.program = office::findOfficeProgram();
  options.startDeadlineMs = 60000;
  options.callDeadlineMs = 20000;
  office::seedProfile(options.profileDir, options.program);

  ProbeRuntime runtime(options, sandbox.folder() + "/templates", sheets, maps);
  char* args[] = {argv[0], nullptr};
  const int code = runProgram(1, args, runtime);
  const bool finished = runtime.finished();
  if (!finished) std::fprintf(stderr, "the sheets did not all finish\n");
  return code == 0 && finished ? 0 : 1;
}
