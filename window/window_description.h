// The main window as stored data: the window itself and every control with
// its kind, parent, place, caption, initial state, stacking and tab position
// and the handler its event calls. The window is built from this table only.
#pragma once
#include <span>
#include <string_view>

namespace sumwick {

enum class ControlKind {
  PictureBox,
  GroupBox,
  Label,
  EditBox,
  CheckBox,
  RadioButton,
  GenerateButton,
  Timer,
  StatusBar,
  LinkLabel,
  WordApplication,
  WordDocuments,
};

enum class Handler { None, ResetRunState, VisitMakerPage, SelectQuestionKind, TickClock, GenerateWorksheet };

// Looks that differ from a control kind's default.
enum class ControlLook { Default, WhiteOnBlackCentred, OneCharDigitsAndMinus, OutOfSight };

struct ControlDescription {
  std::string_view name;  // code page 936, e.g. "选择框1"
  ControlKind kind;
  std::string_view parent;  // empty: the window's client area
  int left, top, width, height;  // relative to the parent's area
  std::string_view caption;  // code page 936
  bool checked;
  int stacking;  // among the parent's children, 0 topmost; -1 not visible
  int tabOrder;  // -1: no tab stop
  Handler event;  // clicked, or elapsed for the timer
  int interval;  // timer only, ms
  ControlLook look;
};

struct WindowDescription {
  std::string_view title;
  int outerWidth, outerHeight;
  // The client area inside a 3-px frame and a 25-px title bar (Windows XP's
  // at 96 dpi): the status bar ends on its bottom edge. It is kept whatever
  // the desktop draws around it. A caption too wide for the link label may
  // take the strip from the status bar's right end to its right edge.
  int clientWidth, clientHeight;
  // Pixel heights of the window's font and of the generate button's.
  int fontHeight, generateButtonFontHeight;
  Handler created, willBeDestroyed;
  int clockPaneWidth, hintPaneWidth;
  std::string_view initialHint;
  std::string_view generateButtonTip;
  std::span<const ControlDescription> controls;
};

const WindowDescription& mainWindowDescription();

}  // namespace sumwick
