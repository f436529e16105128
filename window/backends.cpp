// Compiled with UTF-8 as the execution character set: the office headers do
// not compile with GBK, and no text of the program is written here.
#include "window/backends.h"

#include "wordout/template_files.h"

#ifdef SUMWICK_HAVE_OFFICE
#include "wordout/uno/office_cleanup.h"
#include "wordout/uno/office_registry.h"
#include "wordout/uno/uno_word.h"
#endif

namespace sumwick {
namespace {

// Used when the office backend is not built in: every lookup returns an empty string.
class NoWordRegistry final : public Registry {
 public:
  std::string readLocalMachineString(std::string_view, std::string_view) override { return {}; }
};

// Without the office backend, any attempt to create an automation object throws AutomationError
// instead of returning an object.
class NoAutomation final : public word::AutomationServer {
 public:
  std::shared_ptr<word::Application> createObject(const std::string&) override {
    throw word::AutomationError("no office backend in this build");
  }
};

}  // namespace

// Templates always come from TemplateFiles, while SUMWICK_HAVE_OFFICE picks the registry and
// automation server at compile time; the caller owns all three.
Backends makeBackends() {
  Backends backends;
  backends.templates = std::make_unique<TemplateFiles>();
#ifdef SUMWICK_HAVE_OFFICE
  backends.registry = std::make_unique<office::OfficeRegistry>();
  backends.automation = std::make_unique<office::UnoAutomationServer>();
#else
  backends.registry = std::make_unique<NoWordRegistry>();
  backends.automation = std::make_unique<NoAutomation>();
#endif
  return backends;
}

// Only a UnoAutomationServer with an office in use yields a hand-over, and the lambda copies that
// office so it outlives `automation`. Any other server, or a build without the backend, gives an
// empty function.
std::function<void()> officeHandOver([[maybe_unused]] const word::AutomationServer& automation) {
#ifdef SUMWICK_HAVE_OFFICE
  if (const auto* server = dynamic_cast<const office::UnoAutomationServer*>(&automation))
    if (const auto& office = server->officeInUse()) return [office = *office] { office::handOverToCleanup(office); };
#endif
  return {};
}

}  // namespace sumwick
