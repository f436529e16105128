/*
 * Builds the main window from a WindowDescription and answers the handlers' ControlStates calls by
 * control name. Controls are made recursively by parent name, at the description's places scaled
 * by the desktop's text scale, and kept in controls_ under their names; every by-name call looks
 * them up there and does nothing, or returns empty, for a name that is missing or of another kind.
 * Events go through bindEvent to run(), which calls the handlers or generate(). The window keeps
 * its own tab order, arrow movement inside radio groups and Escape to close; closing hides it,
 * runs the exit action once, stops the timer, releases the Word objects and destroys it.
 */
#include "window/main_window.h"

#include <algorithm>
#include <utility>

#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include "generation/generate_worksheet.h"
#include "window/artwork.h"
#include "window/client_area.h"
#include "window/compact_style.h"
#include "window/desktop_scale.h"
#include "window/generate_button.h"
#include "window/wx_text.h"

namespace sumwick {
namespace {

wxColour buttonFace() { return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE); }

wxIconBundle windowIcons() {
  // The ICO handler is added only when none is registered, so a second window adds no second one.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO)) wxImage::AddHandler(new wxICOHandler);
  const auto data = windowIconData();
  wxMemoryInputStream stream(data.data(), data.size());
  return wxIconBundle(stream, wxBITMAP_TYPE_ICO);
}

bool isArrow(int key, bool forward) {
  return forward ? key == WXK_RIGHT || key == WXK_DOWN || key == WXK_NUMPAD_RIGHT || key == WXK_NUMPAD_DOWN
                 : key == WXK_LEFT || key == WXK_UP || key == WXK_NUMPAD_LEFT || key == WXK_NUMPAD_UP;
}

// 编辑框3 takes digits and "-" only; control keys and shortcuts pass.
void filterDigitsAndMinus(wxKeyEvent& event) {
  // Skip lets the character be typed; a key not skipped is dropped. Characters below space
  // (backspace is 8) and Delete count as control keys and pass.
  const int key = event.GetUnicodeKey();
  if (key == WXK_NONE || key < WXK_SPACE || key == WXK_DELETE || event.ControlDown() || event.AltDown() ||
      (key >= '0' && key <= '9') || key == '-')
    event.Skip();
}

// GTK's entry drops the selection before the character event can refuse a
// key, so a refused key is stopped at key-down already: whatever key types a
// character other than an unshifted digit or minus.
void stopRefusedKeys(wxKeyEvent& event) {
  const int key = event.GetUnicodeKey();
  const bool types = key != WXK_NONE && key >= WXK_SPACE && key != WXK_DELETE && !event.ControlDown() &&
                     !event.AltDown();
  // GetUnicodeKey at key-down gives the unshifted key, so Shift+8 reports '8' but types '*': the
  // Shift test refuses it. Keypad digits and keypad minus pass whatever their modifiers.
  const bool allowed = !event.ShiftDown() && ((key >= '0' && key <= '9') || key == '-');
  if (!types || allowed || (event.GetKeyCode() >= WXK_NUMPAD0 && event.GetKeyCode() <= WXK_NUMPAD9) ||
      event.GetKeyCode() == WXK_NUMPAD_SUBTRACT)
    event.Skip();
}

}  // namespace

std::string displayAddress(std::string_view address) {
  for (std::string_view scheme : {"https://", "http://"})
    if (address.substr(0, scheme.size()) == scheme) address.remove_prefix(scheme.size());
  if (address.substr(0, 4) == "www.") address.remove_prefix(4);
  if (!address.empty() && address.back() == '/') address.remove_suffix(1);
  return std::string(address);
}

wxSize MainWindow::scaledClientSize() const {
  // Each side is the description's size times the scale, rounded: 400 at 1.25 gives 500.
  return {scaled(description_.clientWidth, scale_), scaled(description_.clientHeight, scale_)};
}

MainWindow* MainWindow::load(const WindowDescription& description, WindowServices services) {
  auto* window = new MainWindow(description, std::move(services));
  // The created handler runs only once every control and binding exists. The window is not deleted
  // by the caller; onClose destroys it.
  window->run(description.created);
  return window;
}

MainWindow::MainWindow(const WindowDescription& description, WindowServices services)
    : wxFrame(nullptr, wxID_ANY, toWx(description.title), wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX),
      description_(description),
      services_(std::move(services)),
      scale_(textScale()),
      timer_(this) {
  // Applied before any control is made, at the scale the controls are placed with.
  useCompactControlStyle(scale_);
  SetIcons(windowIcons());
  // Set before the controls are made, which take it on as they are.
  SetFont(scaledFont());

  client_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  client_->SetBackgroundColour(buttonFace());
  client_->SetFont(GetFont());
  createChildren("", client_);
  layOut();
  keepClientArea(this, scaledClientSize());

  // Only controls with a tabOrder of 0 or more that got a widget (not the timer or the Word
  // objects) become stops, sorted by that number.
  std::vector<std::pair<int, wxWindow*>> stops;
  for (const auto& c : description_.controls)
    if (c.tabOrder >= 0)
      if (wxWindow* w = control(c.name)) stops.emplace_back(c.tabOrder, w);
  std::sort(stops.begin(), stops.end());
  for (const auto& [order, w] : stops) tabOrder_.push_back(w);

  // The char hook sees keys before the focused control, which lets the window take Tab, arrows and
  // Escape for itself.
  Bind(wxEVT_CHAR_HOOK, &MainWindow::onCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, &MainWindow::onClose, this);
  // At a new text scale the controls get their places before GTK lays them
  // out with the new text, which would not fit the old ones; the captions
  // are fitted once GTK has restyled every widget and is back in its loop.
  scaleWatch_ = std::make_unique<TextScaleWatch>(
      GetHandle(),
      [this] {
        const double now = textScale();
        // An unchanged scale, or a window that is closing, needs no new places.
        if (now == scale_ || closing_) return;
        scale_ = now;
        placeControls();
      },
      [this] {
        // However many restyles come before the loop runs, one layout is queued; the flag is
        // cleared when it runs.
        if (std::exchange(layOutPending_, true)) return;
        CallAfter([this] {
          layOutPending_ = false;
          // The window may have started closing by the time the queued call runs.
          if (!closing_) layOut();
        });
      });
}

void MainWindow::createChildren(std::string_view parentName, wxWindow* area) {
  std::vector<const ControlDescription*> children;
  // The top-level controls are those whose parent name is empty.
  for (const auto& c : description_.controls)
    if (c.parent == parentName) children.push_back(&c);
  // Bottom of the stack first: later siblings are drawn over earlier ones.
  std::stable_sort(children.begin(), children.end(),
                   [](const auto* a, const auto* b) { return a->stacking > b->stacking; });
  bool radioGroupStarted = false;
  for (const auto* c : children) {
    // The first radio button among one parent's children opens a new group, so each parent, client
    // area or group box, holds one radio group.
    const bool firstRadio = c->kind == ControlKind::RadioButton && !radioGroupStarted;
    if (firstRadio) radioGroupStarted = true;
    wxWindow* widget = createControl(*c, area, firstRadio);
    // Controls that make no widget are not stored, yet still reach bindEvent, which binds the
    // timer's tick to the frame.
    if (widget) controls_.emplace(std::string(c->name), widget);
    bindEvent(*c, widget);
    // The group's children are made inside its panel, placed from the panel's corner.
    if (c->kind == ControlKind::GroupBox) createChildren(c->name, widget);
  }
  // A radio button is checked once its whole group exists.
  for (const auto* c : children)
    if (c->kind == ControlKind::RadioButton && c->checked) setChecked(c->name, true);
}

wxWindow* MainWindow::createControl(const ControlDescription& c, wxWindow* area, bool firstRadioOfGroup) {
  // The place is scaled by its edges, so neighbouring controls still meet after rounding.
  const wxRect place = scaled(wxRect(c.left, c.top, c.width, c.height), scale_);
  const wxPoint pos = place.GetPosition();
  const wxSize size = place.GetSize();
  const wxString caption = toWx(c.caption);
  wxWindow* widget = nullptr;
  switch (c.kind) {
    case ControlKind::PictureBox:
      widget = new wxStaticBitmap(area, wxID_ANY, wxNullBitmap, pos, size, wxBORDER_NONE);  // drawn by layOut
      break;
    case ControlKind::GroupBox: {
      // The group's area clips what lies beyond its edges; the frame is its
      // bottom child and the group's controls are placed from its corner.
      auto* groupArea = new wxPanel(area, wxID_ANY, pos, size, wxBORDER_NONE);
      groupArea->SetBackgroundColour(buttonFace());
      groupArea->SetFont(GetFont());
      new wxStaticBox(groupArea, wxID_ANY, caption, wxPoint(0, 0), size);
      widget = groupArea;
      break;
    }
    case ControlKind::Label: {
      auto* label = new wxStaticText(area, wxID_ANY, "", pos, size, wxST_NO_AUTORESIZE | wxALIGN_LEFT);
      label->SetLabelText(caption);  // "&" is an ordinary character
      widget = label;
      break;
    }
    case ControlKind::EditBox: {
      long style = 0;
      // Both looks are centred and, since the colours follow the centre style, both are white on
      // black.
      if (c.look == ControlLook::WhiteOnBlackCentred || c.look == ControlLook::OneCharDigitsAndMinus)
        style |= wxTE_CENTRE;
      auto* edit = new wxTextCtrl(area, wxID_ANY, caption, pos, size, style);
      if (style & wxTE_CENTRE) {
        edit->SetBackgroundColour(*wxBLACK);
        edit->SetForegroundColour(*wxWHITE);
      }
      if (c.look == ControlLook::OneCharDigitsAndMinus) {
        // One character at most; key-down refuses keys before GTK's entry sees them, and the
        // character filter checks what gets through.
        edit->SetMaxLength(1);
        edit->Bind(wxEVT_KEY_DOWN, stopRefusedKeys);
        edit->Bind(wxEVT_CHAR, filterDigitsAndMinus);
      }
      widget = edit;
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = new wxCheckBox(area, wxID_ANY, caption, pos, size);
      box->SetValue(c.checked);
      widget = box;
      break;
    }
    case ControlKind::RadioButton: {
      widget = new wxRadioButton(area, wxID_ANY, caption, pos, size, firstRadioOfGroup ? wxRB_GROUP : 0);
      break;
    }
    case ControlKind::GenerateButton:
      button_ = new GenerateButton(area, caption, pos, size);
      button_->SetToolTip(toWx(description_.generateButtonTip));
      widget = button_;
      break;
    case ControlKind::StatusBar: {
      statusBar_ = new wxStatusBar(area, wxID_ANY, wxSTB_SHOW_TIPS | wxFULL_REPAINT_ON_RESIZE);
      // Pane 0 is kClockPane and pane 1 kHintPane; the hint pane starts with the description's
      // initial hint.
      const int styles[] = {wxSB_SUNKEN, wxSB_SUNKEN};
      statusBar_->SetFieldsCount(2);
      statusBar_->SetStatusStyles(2, styles);
      statusBar_->SetBackgroundColour(buttonFace());
      statusBar_->SetStatusText(toWx(description_.initialHint), kHintPane);
      widget = statusBar_;
      break;
    }
    case ControlKind::LinkLabel: {
      const wxString address = wxString::FromUTF8(services_.makerHomePage);
      link_ = new wxGenericHyperlinkCtrl(area, wxID_ANY, caption, address, pos, size,
                                         wxHL_ALIGN_CENTRE | wxBORDER_NONE);
      link_->SetNormalColour(wxColour(0, 0, 255));
      link_->SetHoverColour(wxColour(49, 106, 197));
      link_->SetVisitedColour(wxColour(128, 0, 0));
      link_->SetBackgroundColour(buttonFace());
      // The event is handled here and not skipped, so the control does not open the address
      // itself; openLink does.
      link_->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { openLink(); });
      widget = link_;
      break;
    }
    case ControlKind::Timer:
      // Runs from its creation, before the created event.
      timer_.Start(c.interval);
      break;
    case ControlKind::WordApplication:
    case ControlKind::WordDocuments:
      break;  // members of the window
  }
  return widget;
}

void MainWindow::bindEvent(const ControlDescription& c, wxWindow* widget) {
  switch (c.event) {
    case Handler::SelectQuestionKind:
      for (QuestionKind kind : kAllQuestionKinds)
        if (kindBoxName(kind) == c.name)
          widget->Bind(wxEVT_CHECKBOX, [this, kind](wxCommandEvent&) { selectQuestionKind(*this, kind); });
      break;
    case Handler::TickClock:
      // The timer belongs to the frame, so its events reach the frame and are told apart by the
      // timer's id.
      Bind(wxEVT_TIMER, [this](wxTimerEvent&) { run(Handler::TickClock); }, timer_.GetId());
      break;
    case Handler::GenerateWorksheet:
      // button_ was set by createControl just before, for this same description entry.
      if (c.kind == ControlKind::GenerateButton) button_->onClick([this] { run(Handler::GenerateWorksheet); });
      break;
    default:
      break;
  }
}

void MainWindow::run(Handler handler) {
  switch (handler) {
    case Handler::ResetRunState:
      resetRunState(services_.state, services_.clock);
      break;
    case Handler::VisitMakerPage:
      visitMakerPage(services_.state, services_.desktop, services_.makerHomePage);
      break;
    case Handler::TickClock:
      tickClock(*this, services_.clock);
      break;
    case Handler::GenerateWorksheet:
      generate();
      break;
    // Kind clicks are bound per box with their kind in bindEvent, so nothing runs here.
    case Handler::SelectQuestionKind:
    case Handler::None:
      break;
  }
}

bool MainWindow::Show(bool show) {
  const bool changed = wxFrame::Show(show);
  // Only the first show raises the window and focuses the first tab stop; later shows keep the
  // focus where it was.
  if (show && !shownOnce_) {
    shownOnce_ = true;
    Raise();
    if (!tabOrder_.empty()) tabOrder_.front()->SetFocus();
  }
  return changed;
}

wxWindow* MainWindow::control(std::string_view name) const {
  const auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

bool MainWindow::isChecked(std::string_view name) const {
  wxWindow* w = control(name);
  if (auto* box = dynamic_cast<wxCheckBox*>(w)) return box->GetValue();
  if (auto* radio = dynamic_cast<wxRadioButton*>(w)) return radio->GetValue();
  // A missing name, or a control that is neither box, counts as cleared.
  return false;
}

std::string MainWindow::text(std::string_view name) const {
  if (auto* edit = dynamic_cast<wxTextCtrl*>(control(name))) return editText(*edit);
  return {};
}

void MainWindow::setText(std::string_view name, const std::string& text) {
  // ChangeValue sends no text event, so setting a text from code runs no handler.
  if (auto* edit = dynamic_cast<wxTextCtrl*>(control(name))) edit->ChangeValue(toWx(text));
}

void MainWindow::setChecked(std::string_view name, bool checked) {
  wxWindow* w = control(name);
  if (auto* box = dynamic_cast<wxCheckBox*>(w)) box->SetValue(checked);
  // A GTK radio button is cleared only by checking another of its group;
  // every caller clears the others by checking one.
  else if (auto* radio = dynamic_cast<wxRadioButton*>(w); radio && checked) radio->SetValue(true);
}

void MainWindow::setEnabled(std::string_view name, bool enabled) {
  if (wxWindow* w = control(name)) w->Enable(enabled);
}

void MainWindow::setStatusText(int pane, const std::string& text) {
  // A pane outside the bar's two changes nothing, as ControlStates requires.
  if (!statusBar_ || pane < 0 || pane >= statusBar_->GetFieldsCount()) return;
  statusBar_->SetStatusText(toWx(text), pane);
}

std::string MainWindow::statusText(int pane) const {
  if (!statusBar_ || pane < 0 || pane >= statusBar_->GetFieldsCount()) return {};
  return fromWx(statusBar_->GetStatusText(pane));
}

void MainWindow::show(const std::string& text, const std::string& title) {
  // No owner window; the box is still modal for the whole program, so the
  // window takes no input while it is open.
  wxMessageDialog box(nullptr, toWx(text), toWx(title), wxOK | wxICON_NONE | wxDIALOG_NO_PARENT);
  // openBox_ points at the box only while ShowModal runs; Forget clears it on every way out, an
  // exception included, so closeWithoutExitAction never answers a box that is gone.
  openBox_ = &box;
  struct Forget {
    wxMessageDialog*& box;
    ~Forget() { box = nullptr; }
  } forget{openBox_};
  box.ShowModal();
}

void MainWindow::onCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  switch (key) {
    case WXK_ESCAPE:
      // Close goes through onClose, which runs the exit action.
      Close();
      return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_F1:
      return;  // neither moves the focus nor presses a button
    case WXK_TAB:
      // Tab with Ctrl or Alt is passed on untouched.
      if (!event.ControlDown() && !event.AltDown()) {
        moveFocus(!event.ShiftDown());
        return;
      }
      break;
    default:
      if (isArrow(key, true) || isArrow(key, false)) {
        wxWindow* focused = FindFocus();
        // Arrows move within a radio group only while a radio button has the focus and no modifier
        // is held; elsewhere the control gets them.
        if (dynamic_cast<wxRadioButton*>(focused) && !event.HasAnyModifiers()) {
          moveRadio(focused, isArrow(key, true));
          return;
        }
      }
      break;
  }
  event.Skip();
}

void MainWindow::moveFocus(bool forward) {
  const int count = static_cast<int>(tabOrder_.size());
  if (count == 0) return;
  const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), FindFocus());
  // A focus outside the tab order starts just before the first stop going forward or just after
  // the last going back: with 5 stops, -1 steps to 0 and 5 steps to 4.
  int i = at == tabOrder_.end() ? (forward ? -1 : count) : static_cast<int>(at - tabOrder_.begin());
  for (int step = 0; step < count; ++step) {
    // Adding count keeps the remainder non-negative: from 0 going back with 5 stops, (0 - 1 + 5) %
    // 5 is 4.
    i = (i + (forward ? 1 : -1) + count) % count;
    wxWindow* next = tabOrder_[static_cast<size_t>(i)];
    // Hidden or disabled stops are passed over; after count steps with none usable the focus stays
    // where it was.
    if (next->IsShownOnScreen() && next->IsEnabled()) {
      next->SetFocus();
      return;
    }
  }
}

bool MainWindow::moveRadio(wxWindow* focused, bool forward) {
  // The radio buttons of the focused one's group, in tab order.
  std::vector<wxWindow*> group;
  // The group is the radio buttons that are tab stops with the focused one's parent, in tab order.
  for (wxWindow* w : tabOrder_)
    if (dynamic_cast<wxRadioButton*>(w) && w->GetParent() == focused->GetParent()) group.push_back(w);
  const auto at = std::find(group.begin(), group.end(), focused);
  if (at == group.end()) return false;
  const int count = static_cast<int>(group.size());
  int i = static_cast<int>(at - group.begin());
  // Steps start at 1 so the focused button itself is never chosen; the one reached is focused and
  // checked, as arrows do in a radio group.
  for (int step = 1; step < count; ++step) {
    i = (i + (forward ? 1 : -1) + count) % count;
    auto* next = static_cast<wxRadioButton*>(group[static_cast<size_t>(i)]);
    if (next->IsEnabled()) {
      next->SetFocus();
      next->SetValue(true);
      return true;
    }
  }
  return false;
}

void MainWindow::onClose(wxCloseEvent&) {
  // Closing is always granted and runs the exit action once.
  if (closing_) return;
  // The flag is set first, so a second Close during the exit action returns at once.
  closing_ = true;
  // The window is gone from the screen while the exit action and the releases run.
  Hide();
  if (exitActionWanted_) run(description_.willBeDestroyed);
  // No clock tick runs after this point.
  timer_.Stop();
  // The documents are released before the application.
  wordObjects_.Word文档集.releaseAll();
  wordObjects_.Word程序.release();
  Destroy();
}

void MainWindow::generate() {
  // A click that arrives while a generation runs (from a nested message
  // loop) does not start a second one.
  if (generating_) return;
  generating_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{generating_};
  GenerationContext context{services_.state,    *this,
                            *this,              services_.clock,
                            services_.registry, services_.templates,
                            services_.automation, wordObjects_};
  generateWorksheet(context);
  // A close asked for during the generation is carried out here, once it has finished.
  if (closeAfterGeneration_) Close();
}

void MainWindow::closeWithoutExitAction() {
  // The exit action is left out whether the window closes now or after the generation.
  exitActionWanted_ = false;
  if (!generating_) {
    Close();
    return;
  }
  closeAfterGeneration_ = true;
  // A message box is the command's last step.
  // The toolkit's box exists while it is shown.
  if (openBox_ && openBox_->GetHandle() && GTK_IS_DIALOG(openBox_->GetHandle()))
    gtk_dialog_response(GTK_DIALOG(openBox_->GetHandle()), GTK_RESPONSE_OK);
}

void MainWindow::openLink() {
  const std::string& address = services_.makerHomePage;
  bool opened = services_.desktop.openAddress(address);
  if (!opened) {
    const std::string command = services_.desktop.htmlOpenCommand();
    // An empty command counts as not opened; otherwise the address is added to the command after
    // one blank.
    opened = !command.empty() && services_.desktop.runProgram(command + " " + address);
  }
  // The link is marked visited only when the address was opened.
  link_->SetVisited(opened);
  // The pointer is still over the label: its colour wins over visited.
  const wxPoint pointer = link_->ScreenToClient(wxGetMousePosition());
  const bool over = wxRect(link_->GetClientSize()).Contains(pointer);
  link_->SetForegroundColour(over ? link_->GetHoverColour()
                                  : opened ? link_->GetVisitedColour() : link_->GetNormalColour());
  link_->Refresh();
}

}  // namespace sumwick
