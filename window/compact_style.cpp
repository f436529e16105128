#include "window/compact_style.h"

#include <wx/window.h>

#include "window/gtk_calls.h"

namespace sumwick {
namespace {

// Windows-sized controls: a 13-px box with a 3-px gap before its caption, no
// extra padding around check boxes and radio buttons, edit boxes as low as
// 20 px. An edit box shows its selection only while it has the focus.
const char kStyle[] =
    "checkbutton, radiobutton { padding: 0; min-height: 0; }"
    "checkbutton label, radiobutton label { margin: 0; padding: 0; }"
    "checkbutton check, radiobutton radio { min-width: 13px; min-height: 13px; margin: 0 3px 0 0; padding: 0; }"
    "entry { min-height: 0; padding-top: 0; padding-bottom: 0; padding-left: 2px; padding-right: 2px; }"
    "entry:not(:focus) selection { background-color: transparent; color: inherit; }";

}  // namespace

void useCompactControlStyle() {
  // Just above GTK_STYLE_PROVIDER_PRIORITY_APPLICATION, at which wxWidgets
  // gives each control its own colours (selection colours included), and
  // below the user's own style.
  addScreenStyle(kStyle, 601);
}

void setCaptionLinePitch(wxWindow* button, int pitch) {
  auto binChild = gtkFunction<void*(void*)>("gtk_bin_get_child");
  auto isLabel = gtkFunction<unsigned long()>("gtk_label_get_type");
  auto isA = gtkFunction<int(void*, unsigned long)>("g_type_check_instance_is_a");
  auto newList = gtkFunction<void*()>("pango_attr_list_new");
  auto lineHeight = gtkFunction<void*(int)>("pango_attr_line_height_new_absolute");  // Pango 1.50
  auto insert = gtkFunction<void(void*, void*)>("pango_attr_list_insert");
  auto setAttributes = gtkFunction<void(void*, void*)>("gtk_label_set_attributes");
  auto unref = gtkFunction<void(void*)>("pango_attr_list_unref");
  if (!binChild || !isLabel || !isA || !newList || !lineHeight || !insert || !setAttributes || !unref) return;
  // A toolkit check box or radio button holds its caption in a GtkLabel.
  void* label = button->GetHandle() ? binChild(button->GetHandle()) : nullptr;
  if (!label || !isA(label, isLabel())) return;
  void* attributes = newList();
  insert(attributes, lineHeight(pitch * 1024));  // Pango units of a pixel
  setAttributes(label, attributes);
  unref(attributes);
}

}  // namespace sumwick
