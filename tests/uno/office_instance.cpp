// A second program instance for the tests of the office's life. It acts on
// the lines of its standard input and answers each on its standard output:
//   "sheet"           a click; "sheet", or "no sheet" when it made none
//   "sheet <moment>"  a click during which it stops the office (at
//                     "loading", "showing", "typing" or "release"); "done"
//   "close"           closes its latest sheet as a user would; "closed"
//   "stop"            stops the office now; "stopped"
// The end of its input ends it the way the program ends: it lets go of the
// office, and nothing else is done. A stopped office is left stopped.
// Usage: office_instance <pipe> <profile folder> <template folder>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <list>
#include <string>

#include <com/sun/star/util/XCloseable.hpp>

#include "click.h"
#include "harness/crash_report.h"
#include "wordout/template_files.h"

using namespace sumwick;
using namespace sumwick::testing;

namespace {

int serve(char** argv) {
  office::OfficeOptions options;
  options.pipeName = argv[1];
  options.profileDir = argv[2];
  options.headless = true;
  options.startDeadlineMs = 30000;
  options.callDeadlineMs = 20000;
  options.cleanupProgram = OFFICE_CLEANUP;
  office::UnoAutomationServer server(options);
  TemplateFiles templates(argv[3]);
  std::list<Click> clicks;  // the window keeps what the latest click holds
  for (std::string line; std::getline(std::cin, line);) {
    if (line == "sheet") {
      clicks.emplace_back(server, templates).run();
      std::cout << (clicks.back().sheet().is() ? "sheet" : "no sheet") << std::endl;
    } else if (line.starts_with("sheet ")) {
      const auto moment = stopMoment(line.substr(6));
      if (!moment) return 2;
      clicks.emplace_back(server, templates, OfficeStop{*moment}).run();
      std::cout << "done" << std::endl;
    } else if (line == "close") {
      if (clicks.empty() || !clicks.back().sheet().is()) return 1;
      css::uno::Reference<css::util::XCloseable>(clicks.back().sheet(), css::uno::UNO_QUERY_THROW)->close(true);
      std::cout << "closed" << std::endl;
    } else if (line == "stop") {
      server.setCallDeadline(OfficeStop{}.deadlineMs);
      signalOffice(options.pipeName, SIGSTOP);
      std::cout << "stopped" << std::endl;
    } else {
      return 2;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  test::reportCrashes();
  const int code = serve(argv);
  // As the program ends: no exit-time destructor runs (see window/main.cpp).
  std::fflush(nullptr);
  std::_Exit(code);
}
