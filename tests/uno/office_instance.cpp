// A second program instance for the office lifetime tests: it makes one
// sheet in the office on the given pipe and then waits on standard input:
// "close" closes its sheet as a user would, end of input ends the instance
// the way the program ends (its connection goes, nothing else is done).
// Usage: office_instance <pipe> <profile folder> <template folder>
#include <cstdio>
#include <iostream>
#include <string>

#include <com/sun/star/util/XCloseable.hpp>

#include "harness/fake_window_command.h"
#include "wordout/template_files.h"

using namespace sumwick;

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  office::OfficeOptions options;
  options.pipeName = argv[1];
  options.profileDir = argv[2];
  options.headless = true;
  options.startDeadlineMs = 30000;
  office::UnoAutomationServer server(options);
  TemplateFiles templates(argv[3]);
  test::FakeWindowCommand<> command(server, templates);
  command.run();
  const auto sheet = command.sheet();
  if (!sheet.is()) return 1;
  std::cout << "sheet" << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    if (line == "close") {
      css::uno::Reference<css::util::XCloseable>(sheet, css::uno::UNO_QUERY_THROW)->close(true);
      std::cout << "closed" << std::endl;
    }
  }
  return 0;
}
