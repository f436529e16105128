// The office backend and the template store the program is built with. With
// the LibreOffice backend built in, Word is LibreOffice Writer over UNO;
// without it, the registry finds no Word and the generate command says so.
#pragma once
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

}  // namespace sumwick
