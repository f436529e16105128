// The program's backends as the window makes them, in a process of its own
// that first makes /tmp read-only for itself (a mount namespace of its own,
// which needs root): with the usual folder unusable as well, no program
// folder can be had at all. Then one click. Prints "no folder" or "folder",
// then "sheet" or "no sheet"; or "no namespace" when /tmp cannot be made
// read-only here.
#include <sys/mount.h>
#include <sched.h>

#include <iostream>

#include "generation/generate_worksheet.h"
#include "platform/user_folders.h"
#include "tests/support/fakes.h"
#include "wordout/template_files.h"
#include "wordout/uno/office_registry.h"
#include "wordout/uno/uno_word.h"

using namespace sumwick;

int main() {
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("/tmp", "/tmp", nullptr, MS_BIND, nullptr) != 0 ||
      ::mount(nullptr, "/tmp", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    std::cout << "no namespace" << std::endl;
    return 0;
  }
  office::UnoAutomationServer server;
  TemplateFiles templates;
  fake::Controls controls;
  fake::Messages messages;
  fake::FixedClock clock;
  office::OfficeRegistry registry;
  ProgramState state;
  WindowWordObjects objects;
  GenerationContext context{state, controls, messages, clock, registry, templates, server, objects};
  generateWorksheet(context);
  auto application = std::dynamic_pointer_cast<office::UnoApplication>(objects.Word程序.application());
  std::cout << (programFolder().path.empty() ? "no folder" : "folder") << ", "
            << (application && application->activeDocument().is() ? "sheet" : "no sheet")
            << (messages.shown.empty() ? "" : ", a message") << std::endl;
  return 0;
}
