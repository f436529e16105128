// The program: builds the backends, loads the main window and runs the
// message loop until the window is closed.
#include <wx/app.h>

#include "platform/desktop.h"
#include "platform/system_clock.h"
#include "window/backends.h"
#include "window/main_window.h"

namespace {

class SumwickApp : public wxApp {
 public:
  bool OnInit() override {
    auto* window = sumwick::MainWindow::load(
        sumwick::mainWindowDescription(),
        {state_, clock_, *backends_.registry, *backends_.templates, *backends_.automation, desktop_,
         SUMWICK_MAKER_HOME_PAGE});
    window->Show();
    return true;
  }

 private:
  sumwick::ProgramState state_;
  sumwick::SystemClock clock_;
  sumwick::PosixDesktop desktop_;
  sumwick::Backends backends_ = sumwick::makeBackends();
};

}  // namespace

wxIMPLEMENT_APP(SumwickApp);
