// One click of the generate command on the real office, as the window makes
// it (a 30-question sheet), with the office stopped or killed at a chosen
// moment of it. From that moment the call deadline is short: the calls made
// while the office is stopped are what the fault tests are about, and all
// before (connecting, the first document) keeps the normal deadlines.
#pragma once
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include <com/sun/star/frame/XModel.hpp>

#include "harness/fake_window_command.h"
#include "wordout/uno/uno_word.h"

namespace sumwick::testing {

// Sends the signal to every process of the office on the pipe.
void signalOffice(const std::string& pipe, int signal);

// For a failure message: each process with its name, state, parent and
// session, or "gone".
std::string describeProcesses(const std::vector<pid_t>& pids);

// Lets a stopped office go on whatever the test's outcome.
struct ContinueOffice {
  std::string pipe;
  ~ContinueOffice() { signalOffice(pipe, SIGCONT); }
};

struct OfficeStop {
  enum class Moment {
    Never,
    Loading,  // as the template is handed to Documents.Add
    Showing,  // with the sheet loaded, hidden, as it is to be shown
    Typing,   // before the fifth question
    Release,  // in the pause before the release of the Selection
  };
  Moment moment = Moment::Never;
  int signal = SIGSTOP;
  int deadlineMs = 1500;  // the call deadline from the stop on
};

// The moment by its name: "loading", "typing", "release".
std::optional<OfficeStop::Moment> stopMoment(const std::string& name);

// The clock of the click: the stop comes at its moment.
class StoppingClock : public fake::FixedClock {
 public:
  uint32_t uptimeTicks() override;
  void sleepMs(unsigned ms) override;

  std::function<void(OfficeStop::Moment)> reached = [](OfficeStop::Moment) {};
};

// The template store of the click, which hands the template to the office
// right after it gives its path.
class StoppingTemplates : public TemplateStore {
 public:
  StoppingTemplates(TemplateStore& store, std::function<void(OfficeStop::Moment)> reached)
      : store_(store), reached_(std::move(reached)) {}
  std::string templatePath(WorksheetTemplate which) const override;
  void writeTemplate(WorksheetTemplate which) override { store_.writeTemplate(which); }

 private:
  TemplateStore& store_;
  std::function<void(OfficeStop::Moment)> reached_;
};

// The office as the click sees it, which says when the sheet is to be shown.
class StoppingServer : public word::AutomationServer {
 public:
  StoppingServer(office::UnoAutomationServer& server, std::function<void(OfficeStop::Moment)> reached)
      : server_(server), reached_(std::move(reached)) {}
  std::shared_ptr<word::Application> createObject(const std::string& progId) override;

 private:
  office::UnoAutomationServer& server_;
  std::function<void(OfficeStop::Moment)> reached_;
};

class Click {
 public:
  Click(office::UnoAutomationServer& server, TemplateStore& templates, OfficeStop stop = {});
  Click(const Click&) = delete;
  Click& operator=(const Click&) = delete;
  // Runs the command; its time in seconds, from the stop when one was made.
  double run();
  // The document the click made; null when none or when the office does not
  // answer.
  css::uno::Reference<css::frame::XModel> sheet();
  bool stopped() const { return stoppedAt_.has_value(); }

 private:
  void reached(OfficeStop::Moment moment);

  office::UnoAutomationServer& server_;
  OfficeStop stop_;
  std::optional<std::chrono::steady_clock::time_point> stoppedAt_;
  StoppingTemplates templates_;
  StoppingServer office_;

 public:
  test::FakeWindowCommand<StoppingClock> command;
};

}  // namespace sumwick::testing
