// The floor the program's window start is measured against: a wx frame of
// the main window's size and frame style, nothing in it, shown at once.
#include <cstdlib>

#include <wx/app.h>
#include <wx/frame.h>

namespace {

class BareApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bare frame", wxDefaultPosition, wxSize(557, 317),
                              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX);
    frame->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(BareApp);
