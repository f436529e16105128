/*
 * Runs generateWorksheet once on a fresh context of fakes and new state, and returns the Word程序
 * application it left, plus whether any message box was shown.
 */
#include "tests/support/office_click.h"

#include "generation/generate_worksheet.h"
#include "tests/support/fakes.h"
#include "wordout/uno/office_registry.h"

namespace sumwick::test {

Click clickGenerate(word::AutomationServer& server, TemplateStore& templates) {
  fake::Controls controls;
  fake::Messages messages;
  fake::FixedClock clock;
  office::OfficeRegistry registry;
  ProgramState state;
  WindowWordObjects objects;
  GenerationContext context{state, controls, messages, clock, registry, templates, server, objects};
  generateWorksheet(context);
  // dynamic_pointer_cast yields null when Word程序 holds no application or one that is not an
  // UnoApplication.
  return {std::dynamic_pointer_cast<office::UnoApplication>(objects.Word程序.application()), !messages.shown.empty()};
}

}  // namespace sumwick::test
