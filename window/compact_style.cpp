#include "window/compact_style.h"

#include <string>

#include "window/desktop_scale.h"
#include "window/screen_style.h"

namespace sumwick {
namespace {

GtkCssProvider* sheet = nullptr;
double sheetScale = 0;

}  // namespace

void useCompactControlStyle(double scale) {
  if (sheet && scale == sheetScale) return;
  // Windows-sized controls, scaled with the layout as Windows scales them: a
  // 13-px box with a 3-px gap before its caption, no extra padding around
  // check boxes and radio buttons, edit boxes as low as 20 px with 2 px
  // beside the text. An edit box shows its selection only while it has the
  // focus.
  // A theme may animate every change of a box (Adwaita: 400 ms once
  // checked, 200 ms in a window in the background), its size too: at a new
  // scale the box would grow from its old size, and the caption beside it
  // be fitted to a box still too small. Only the box's look is animated.
  const auto px = [scale](int pixels) { return std::to_string(scaled(pixels, scale)) + "px"; };
  const std::string style =
      "checkbutton, radiobutton { padding: 0; min-height: 0; }"
      "checkbutton label, radiobutton label { margin: 0; padding: 0; }"
      "checkbutton check, radiobutton radio { min-width: " + px(13) + "; min-height: " + px(13) +
      "; margin: 0 " + px(3) + " 0 0; padding: 0; transition-property: color, background, border-color, "
      "box-shadow, outline-color, opacity, -gtk-icon-source, -gtk-icon-transform, -gtk-icon-shadow; }"
      "entry { min-height: 0; padding-top: 0; padding-bottom: 0; padding-left: " + px(2) +
      "; padding-right: " + px(2) + "; }"
      "entry:not(:focus) selection { background-color: transparent; color: inherit; }";
  // Just above the priority at which wxWidgets gives each control its own
  // colours (selection colours included), and below the user's own style.
  GtkCssProvider* put = putScreenStyle(style.c_str(), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1, sheet);
  if (put != sheet) sheetScale = scale;
  sheet = put;
}

}  // namespace sumwick
