// A second program instance for the office lifetime tests: it makes one
// sheet in the office on the given pipe and then waits on standard input:
// "close" closes its sheet as a user would, end of input ends the instance
// the way the program ends (its connection goes, nothing else is done).
// Usage: office_instance <pipe> <profile folder> <template folder>
#include <cstdio>
#include <iostream>
#include <string>

#include <com/sun/star/util/XCloseable.hpp>

#include "generation/generate_worksheet.h"
#include "harness/fakes.h"
#include "wordout/template_files.h"
#include "wordout/uno/office_registry.h"
#include "wordout/uno/uno_word.h"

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
  fake::Controls controls;
  fake::Messages messages;
  fake::FixedClock clock;
  office::OfficeRegistry registry;
  ProgramState state;
  WindowWordObjects objects;
  GenerationContext context{state, controls, messages, clock, registry, templates, server, objects};
  generateWorksheet(context);
  auto application = std::dynamic_pointer_cast<office::UnoApplication>(objects.Word程序.application());
  if (!application || !application->activeDocument().is()) return 1;
  std::cout << "sheet" << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    if (line == "close") {
      css::uno::Reference<css::util::XCloseable>(application->activeDocument(), css::uno::UNO_QUERY_THROW)
          ->close(true);
      std::cout << "closed" << std::endl;
    }
  }
  return 0;
}
