#include "window/wx_text.h"

#include <wx/textctrl.h>

#include "window/gtk_calls.h"

namespace sumwick {
namespace {

// GTK's own entry text; null where the toolkit is not GTK or the widget is
// no GtkEntry.
const char* gtkEntryText(void* widget) {
  static const auto entryType = gtkFunction<unsigned long()>("gtk_entry_get_type");
  static const auto isA = gtkFunction<int(void*, unsigned long)>("g_type_check_instance_is_a");
  static const auto entryText = gtkFunction<const char*(void*)>("gtk_entry_get_text");
  if (!widget || !entryType || !isA || !entryText || !isA(widget, entryType())) return nullptr;
  return entryText(widget);
}

}  // namespace

std::string editText(const wxTextCtrl& edit) {
  if (!edit.IsMultiLine())
    if (const char* text = gtkEntryText(edit.GetHandle())) return utf8ToGbk(text);
  return fromWx(edit.GetValue());
}

}  // namespace sumwick
