#include "window/compact_style.h"

#include <dlfcn.h>

#include <wx/window.h>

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

// Looked up at run time: the program links GTK only through wxWidgets and
// needs no GTK headers to build.
template <typename Function>
Function* gtk(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace

void useCompactControlStyle() {
  auto newProvider = gtk<void*()>("gtk_css_provider_new");
  auto loadData = gtk<int(void*, const char*, long, void**)>("gtk_css_provider_load_from_data");
  auto defaultScreen = gtk<void*()>("gdk_screen_get_default");
  auto addProvider = gtk<void(void*, void*, unsigned)>("gtk_style_context_add_provider_for_screen");
  if (!newProvider || !loadData || !defaultScreen || !addProvider) return;
  void* screen = defaultScreen();
  if (!screen) return;
  void* provider = newProvider();
  loadData(provider, kStyle, -1, nullptr);
  // Just above GTK_STYLE_PROVIDER_PRIORITY_APPLICATION, at which wxWidgets
  // gives each control its own colours (selection colours included), and
  // below the user's own style.
  addProvider(screen, provider, 601);
}

void setCaptionLinePitch(wxWindow* button, int pitch) {
  auto binChild = gtk<void*(void*)>("gtk_bin_get_child");
  auto isLabel = gtk<unsigned long()>("gtk_label_get_type");
  auto isA = gtk<int(void*, unsigned long)>("g_type_check_instance_is_a");
  auto newList = gtk<void*()>("pango_attr_list_new");
  auto lineHeight = gtk<void*(int)>("pango_attr_line_height_new_absolute");  // Pango 1.50
  auto insert = gtk<void(void*, void*)>("pango_attr_list_insert");
  auto setAttributes = gtk<void(void*, void*)>("gtk_label_set_attributes");
  auto unref = gtk<void(void*)>("pango_attr_list_unref");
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
