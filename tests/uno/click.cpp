#include "click.h"

#include <fstream>
#include <signal.h>

#include "wordout/uno/office_process.h"

namespace sumwick::testing {

void signalOffice(const std::string& pipe, int signal) {
  for (pid_t pid : office::findOfficeProcesses(pipe)) ::kill(pid, signal);
}

std::string describeProcesses(const std::vector<pid_t>& pids) {
  std::string out;
  for (pid_t pid : pids) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string number, name, state, parent, group, session;
    out += stat >> number >> name >> state >> parent >> group >> session
               ? number + " " + name + " " + state + " parent " + parent + " session " + session + "; "
               : std::to_string(pid) + " gone; ";
  }
  return out;
}

std::optional<OfficeStop::Moment> stopMoment(const std::string& name) {
  if (name == "loading") return OfficeStop::Moment::Loading;
  if (name == "typing") return OfficeStop::Moment::Typing;
  if (name == "release") return OfficeStop::Moment::Release;
  return std::nullopt;
}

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
  reached_(OfficeStop::Moment::Loading);
  return store_.templatePath(which);
}

Click::Click(office::UnoAutomationServer& server, TemplateStore& templates, OfficeStop stop)
    : server_(server),
      stop_(stop),
      templates_(templates, [this](OfficeStop::Moment m) { reached(m); }),
      command(server, templates_) {
  command.clock.reached = [this](OfficeStop::Moment m) { reached(m); };
  command.controls.selectCount(30);
}

void Click::reached(OfficeStop::Moment moment) {
  if (moment != stop_.moment || stoppedAt_ || !server_.session()) return;
  server_.setCallDeadline(stop_.deadlineMs);
  signalOffice(server_.session()->options().pipeName, stop_.signal);
  stoppedAt_ = std::chrono::steady_clock::now();
}

double Click::run() {
  const double seconds = command.run();
  if (!stoppedAt_) return seconds;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - *stoppedAt_).count();
}

css::uno::Reference<css::frame::XModel> Click::sheet() {
  try {
    return command.sheet();
  } catch (const word::AutomationError&) {
    return nullptr;
  }
}

}  // namespace sumwick::testing
