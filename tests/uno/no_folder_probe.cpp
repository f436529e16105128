// The program's backends as the window makes them, in a process of its own
// that first makes /tmp read-only for itself (a mount namespace of its own,
// which needs root): with the usual folder unusable as well, no program
// folder can be had at all. Then one click. Prints "no folder" or "folder",
// then "sheet" or "no sheet"; or "no namespace" when /tmp cannot be made
// read-only here.
#include <sys/mount.h>
#include <sched.h>

#include <iostream>

#include "platform/program_folder.h"
#include "harness/fake_window_command.h"
#include "wordout/template_files.h"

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
  test::FakeWindowCommand<> click(server, templates);
  click.run();
  std::cout << (programFolder().path.empty() ? "no folder" : "folder") << ", "
            << (click.sheet().is() ? "sheet" : "no sheet") << (click.messages.shown.empty() ? "" : ", a message")
            << std::endl;
  return 0;
}
