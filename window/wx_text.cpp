#include "window/wx_text.h"

#include <wx/textctrl.h>

#include <gtk/gtk.h>

namespace sumwick {
namespace {

// GTK's own entry text; null where the widget is no GtkEntry.
const char* gtkEntryText(GtkWidget* widget) {
  return widget && GTK_IS_ENTRY(widget) ? gtk_entry_get_text(GTK_ENTRY(widget)) : nullptr;
}

}  // namespace

std::string editText(const wxTextCtrl& edit) {
  if (!edit.IsMultiLine())
    if (const char* text = gtkEntryText(edit.GetHandle())) return utf8ToGbk(text);
  return fromWx(edit.GetValue());
}

}  // namespace sumwick
