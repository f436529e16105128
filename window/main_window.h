// The main window, built from its stored description. Its widgets are the
// option state: the generate command reads and writes them through the
// OptionControls port, and the window's own handlers through ControlStates.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/frame.h>
#include <wx/timer.h>

#include "common/ports.h"
#include "generation/program_state.h"
#include "platform/desktop.h"
#include "window/desktop_scale.h"
#include "window/handlers.h"
#include "window/window_description.h"
#include "wordout/template_store.h"
#include "wordout/word_automation.h"
#include "wordout/word_objects.h"

class wxMessageDialog;
class wxStatusBar;
class wxGenericHyperlinkCtrl;

namespace sumwick {

class GenerateButton;

// What the window is handed by whoever builds the program.
struct WindowServices {
  ProgramState& state;
  Clock& clock;
  Registry& registry;
  TemplateStore& templates;
  word::AutomationServer& automation;
  Desktop& desktop;
  std::string makerHomePage;
};

// The address as the link label shows it, short enough for the label's
// width: without the scheme, a leading "www." and a final "/".
std::string displayAddress(std::string_view address);

class MainWindow : public wxFrame, public ControlStates, public MessageBoxes {
 public:
  // Creates the window hidden, every control in its initial state and the
  // timer running, then runs the created event. The caller shows it.
  static MainWindow* load(const WindowDescription& description, WindowServices services);

  // Shows the window; the first time, the focus goes to the first tab stop.
  bool Show(bool show = true) override;

  // Closes the window as any close does, but without the exit action: the
  // desktop ends the program. A generation under way runs to its end first;
  // a message box it shows is answered OK.
  void closeWithoutExitAction();

  // OptionControls and ControlStates, by control name (code page 936).
  bool isChecked(std::string_view name) const override;
  std::string text(std::string_view name) const override;
  void setText(std::string_view name, const std::string& text) override;
  void setChecked(std::string_view name, bool checked) override;
  void setEnabled(std::string_view name, bool enabled) override;
  void setStatusText(int pane, const std::string& text) override;

  // MessageBoxes: task-modal, OK only, no icon, no owner window.
  void show(const std::string& text, const std::string& title) override;

  // The widget of a control (a group box's clipping area for group boxes);
  // null for unknown names and the non-visual controls.
  wxWindow* control(std::string_view name) const;
  std::string statusText(int pane) const;
  wxStatusBar* statusBar() const { return statusBar_; }
  wxGenericHyperlinkCtrl* linkLabel() const { return link_; }
  GenerateButton* generateButton() const { return button_; }
  wxTimer& clockTimer() { return timer_; }
  WindowWordObjects& wordObjects() { return wordObjects_; }
  // The text scale the window is laid out at, and its client area. It
  // follows the desktop's font resolution while the window is open, once
  // every caption has been fitted again.
  double scale() const { return laidOutScale_; }
  wxSize scaledClientSize() const;
  // The tab stops in their fixed order.
  const std::vector<wxWindow*>& tabOrder() const { return tabOrder_; }

 private:
  MainWindow(const WindowDescription& description, WindowServices services);

  // Every place and size at the current scale; then also every pixel font,
  // picture and caption fit.
  void placeControls();
  void layOut();
  wxFont scaledFont() const;
  void createChildren(std::string_view parentName, wxWindow* area);
  wxWindow* createControl(const ControlDescription& c, wxWindow* area, bool firstRadioOfGroup);
  void bindEvent(const ControlDescription& c, wxWindow* widget);
  void run(Handler handler);
  void onCharHook(wxKeyEvent& event);
  void moveFocus(bool forward);
  bool moveRadio(wxWindow* focused, bool forward);
  void onClose(wxCloseEvent& event);
  void generate();
  void openLink();

  const WindowDescription& description_;
  WindowServices services_;
  double scale_;  // the scale being laid out
  double laidOutScale_ = 0;
  // Hashed: the generate command looks a range box up for every number.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, wxWindow*, NameHash, std::equal_to<>> controls_;
  std::vector<wxWindow*> tabOrder_;
  wxStatusBar* statusBar_ = nullptr;
  wxGenericHyperlinkCtrl* link_ = nullptr;
  GenerateButton* button_ = nullptr;
  wxWindow* client_ = nullptr;
  std::unique_ptr<TextScaleWatch> scaleWatch_;
  bool layOutPending_ = false;
  wxTimer timer_;
  WindowWordObjects wordObjects_;
  bool shownOnce_ = false;
  bool closing_ = false;
  bool generating_ = false;
  bool exitActionWanted_ = true;
  bool closeAfterGeneration_ = false;
  wxMessageDialog* openBox_ = nullptr;  // while a message box is shown
};

}  // namespace sumwick
