// One click of the generate button with the real office backend: the
// window's controls (as the window starts), its clock and its message boxes
// are faked, the office and the template store are the ones given.
#pragma once
#include <memory>

#include "wordout/template_store.h"
#include "wordout/uno/uno_word.h"

namespace sumwick::test {

struct Click {
  // The application the command left in Word程序; null when no office
  // could be had.
  std::shared_ptr<office::UnoApplication> application;
  bool messageShown = false;
  // The sheet the click made, or null.
  css::uno::Reference<css::frame::XModel> sheet() const {
    return application ? application->activeDocument() : nullptr;
  }
};

Click clickGenerate(word::AutomationServer& server, TemplateStore& templates);

}  // namespace sumwick::test
