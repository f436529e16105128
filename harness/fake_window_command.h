// The generate command as a click in the window runs it, with fakes in the
// window's place: its option controls (at their defaults; change them
// before running), its message boxes and the clock. The registry is the
// office's own, and the office and the template store are the caller's. For
// tests and timing programs that drive a real office without a window.
#pragma once
#include <chrono>
#include <memory>

#include "generation/generate_worksheet.h"
#include "harness/fakes.h"
#include "wordout/uno/office_registry.h"
#include "wordout/uno/uno_word.h"

namespace sumwick::test {

// ClockType: fake::FixedClock, or a clock made from it that also does
// something when read or asked to sleep.
template <class ClockType = fake::FixedClock>
struct FakeWindowCommand {
  FakeWindowCommand(word::AutomationServer& server, TemplateStore& templates)
      : context{state, controls, messages, clock, registry, templates, server, objects} {}

  // Runs the command once; the seconds it took.
  double run() {
    const auto started = std::chrono::steady_clock::now();
    generateWorksheet(context);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  // The office application the window's Word object holds; null before the
  // first run, or when no run reached an office.
  std::shared_ptr<office::UnoApplication> application() const {
    return std::dynamic_pointer_cast<office::UnoApplication>(objects.Word程序.application());
  }
  // The sheet the latest run made; none when it made none.
  ::com::sun::star::uno::Reference<::com::sun::star::frame::XModel> sheet() const {
    auto made = application();
    return made ? made->activeDocument() : nullptr;
  }

  fake::Controls controls;
  fake::Messages messages;
  ClockType clock;
  office::OfficeRegistry registry;
  ProgramState state;
  WindowWordObjects objects;
  GenerationContext context;
};

}  // namespace sumwick::test
