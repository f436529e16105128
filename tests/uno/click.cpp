/*
 * Wraps one run of the window's generate command against the real office, so that a test can
 * signal the office's processes at a chosen Moment. StoppingTemplates, the StoppingApplication
 * that StoppingServer hands out, and StoppingClock each call Click::reached at their point in the
 * command. reached acts only for the chosen moment, only once, and only while a session exists. It
 * shortens the call deadline before sending the signal and records when it did so. The helpers at
 * the top read /proc to wait for a stopped state and to describe processes.
 */
#include "click.h"

#include <fstream>
#include <signal.h>
#include <sstream>
#include <thread>

#include "wordout/uno/office_process.h"

namespace sumwick::testing {

namespace {

// /proc/<pid>/stat split after the name, which may hold anything: the name
// and the fields from the state on; both empty when the process is gone.
std::pair<std::string, std::string> processStat(pid_t pid) {
  // A process that is gone leaves `line` empty, so the npos check returns the empty pair.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The last ')' is used because the name may itself hold parentheses. For "12 (a) b) S 1 ..." the
  // name is "(a) b)" and the fields are "S 1 ...", since end + 2 skips ") ".
  const auto begin = line.find('('), end = line.rfind(')');
  if (begin == std::string::npos || end == std::string::npos || end + 2 >= line.size()) return {};
  return {line.substr(begin, end + 1 - begin), line.substr(end + 2)};
}

// The state letter; 0 when the process is gone.
char processState(pid_t pid) {
  const auto [name, fields] = processStat(pid);
  return fields.empty() ? 0 : fields.front();
}

}  // namespace

// Each process on the pipe gets the signal. Only SIGSTOP is then waited on.
void signalOffice(const std::string& pipe, int signal) {
  const auto pids = office::findOfficeProcesses(pipe);
  for (pid_t pid : pids) ::kill(pid, signal);
  if (signal != SIGSTOP) return;
  // Stopped before the caller's next call to it: a call that got in first
  // would be answered, and the moment missed.
  for (pid_t pid : pids)
    for (int i = 0; i < 200; ++i) {
      const char state = processState(pid);
      // Waiting ends once a process shows stopped (T or t), is gone (0) or is a zombie (Z). It
      // gives up after 200 × 5 ms, that is about one second per process.
      if (state == 'T' || state == 't' || state == 0 || state == 'Z') break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string describeProcesses(const std::vector<pid_t>& pids) {
  std::string out;
  for (pid_t pid : pids) {
    const auto [name, fields] = processStat(pid);
    std::istringstream in(fields);
    std::string state, parent, group, session;
    // After the state come parent, process group and session. The group is read only to reach the
    // session. Too few fields prints "gone".
    out += std::to_string(pid) + (in >> state >> parent >> group >> session
                                       ? " " + name + " " + state + " parent " + parent + " session " + session + "; "
                                       : " gone; ");
  }
  return out;
}

std::optional<OfficeStop::Moment> stopMoment(const std::string& name) {
  if (name == "loading") return OfficeStop::Moment::Loading;
  if (name == "showing") return OfficeStop::Moment::Showing;
  if (name == "typing") return OfficeStop::Moment::Typing;
  if (name == "release") return OfficeStop::Moment::Release;
  return std::nullopt;
}

// The base call comes first, then uptimeReads is checked. Each read advances `ticks` by 3.
uint32_t StoppingClock::uptimeTicks() {
  fake::FixedClock::uptimeTicks();
  // read once before every question: the fifth is mid-sheet
  if (uptimeReads == 5) reached(OfficeStop::Moment::Typing);
  return ticks += 3;
}

void StoppingClock::sleepMs(unsigned ms) {
  // the first pause is the one before the release
  if (sleeps.empty()) reached(OfficeStop::Moment::Release);
  fake::FixedClock::sleepMs(ms);
}

std::string StoppingTemplates::templatePath(WorksheetTemplate which) const {
  // The stop comes before the path is handed back, so the office is already stopped when the path
  // goes to Documents.Add.
  reached_(OfficeStop::Moment::Loading);
  return store_.templatePath(which);
}

namespace {

// The office's application, but for the moment before its sheet is shown.
class StoppingApplication : public word::Application {
 public:
  // Every call is forwarded to the wrapped application. Only setVisible(true) reports Showing, and
  // it does so before forwarding, so the show call itself meets the stopped office.
  StoppingApplication(std::shared_ptr<word::Application> application, std::function<void(OfficeStop::Moment)> reached)
      : application_(std::move(application)), reached_(std::move(reached)) {}
  void setVisible(bool visible) override {
    if (visible) reached_(OfficeStop::Moment::Showing);
    application_->setVisible(visible);
  }
  std::shared_ptr<word::Documents> documents() override { return application_->documents(); }
  std::shared_ptr<word::Selection> selection() override { return application_->selection(); }
  const std::shared_ptr<word::Application>& inner() const { return application_; }

 private:
  std::shared_ptr<word::Application> application_;
  std::function<void(OfficeStop::Moment)> reached_;
};

}  // namespace

std::shared_ptr<word::Application> StoppingServer::createObject(const std::string& progId) {
  // Every application the real server creates is wrapped. This is why sheet() below can cast back
  // to StoppingApplication.
  return std::make_shared<StoppingApplication>(server_.createObject(progId), reached_);
}

// The lambdas capture `this`. Copying is deleted, so the pointer they hold stays the object's own.
// templates_ and office_ are declared before command, so both exist when command is built from
// them.
Click::Click(office::UnoAutomationServer& server, TemplateStore& templates, OfficeStop stop)
    : server_(server),
      stop_(stop),
      templates_(templates, [this](OfficeStop::Moment m) { reached(m); }),
      office_(server, [this](OfficeStop::Moment m) { reached(m); }),
      command(office_, templates_) {
  // The clock belongs to command, so its hook can only be set once command exists.
  command.clock.reached = [this](OfficeStop::Moment m) { reached(m); };
  command.controls.selectCount(30);
}

void Click::reached(OfficeStop::Moment moment) {
  // A Never moment never matches any reached call. stoppedAt_ makes a second matching moment a
  // no-op.
  if (moment != stop_.moment || stoppedAt_ || !server_.session()) return;
  // The short deadline is set before the signal, so no call made after the stop waits for the
  // normal deadline.
  server_.setCallDeadline(stop_.deadlineMs);
  signalOffice(server_.session()->options().pipeName, stop_.signal);
  stoppedAt_ = std::chrono::steady_clock::now();
}

// Without a stop, this is the command's own measure. With one, it is the wall time from the signal
// to the end of the command.
double Click::run() {
  const double seconds = command.run();
  if (!stoppedAt_) return seconds;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - *stoppedAt_).count();
}

css::uno::Reference<css::frame::XModel> Click::sheet() {
  // Null when the command made no application.
  auto made = std::dynamic_pointer_cast<StoppingApplication>(command.objects.Word程序.application());
  if (!made) return nullptr;
  try {
    // The inner application is taken to be an UnoApplication, as the real server gives. An office
    // that does not answer throws AutomationError, which becomes null.
    return std::static_pointer_cast<office::UnoApplication>(made->inner())->activeDocument();
  } catch (const word::AutomationError&) {
    return nullptr;
  }
}

}  // namespace sumwick::testing
