// The office backend and the template store the program is built with. With
// the LibreOffice backend built in, Word is LibreOffice Writer over UNO;
// without it, the registry finds no Word and the generate command says so.
#pragma once
#include <functional>
#include <memory>

#include "common/ports.h"
#include "wordout/template_store.h"
#include "wordout/word_automation.h"

namespace sumwick {

struct Backends {
  std::unique_ptr<Registry> registry;
  std::unique_ptr<TemplateStore> templates;
  std::unique_ptr<word::AutomationServer> automation;
};

Backends makeBackends();

// What hands the office that `automation` used over to the clean-up program,
// as the end does when the office is busy: for a program that ends at once
// instead of letting go of it. It owns what it needs and may run on any
// thread, also while `automation` is being destroyed. Empty when no office
// was used.
std::function<void()> officeHandOver(const word::AutomationServer& automation);

}  // namespace sumwick
