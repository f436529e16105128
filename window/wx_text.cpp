#include "window/wx_text.h"

#include <dlfcn.h>

#include <wx/textctrl.h>

namespace sumwick {
namespace {

// GTK's own entry text, looked up at run time: the program links GTK only
// through the toolkit. Null where the toolkit is not GTK or the widget is no
// GtkEntry.
const char* gtkEntryText(void* widget) {
  using TypeOf = unsigned long (*)();
  using IsA = int (*)(void*, unsigned long);
  using EntryText = const char* (*)(void*);
  static const auto entryType = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gtk_entry_get_type"));
  static const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  static const auto entryText = reinterpret_cast<EntryText>(dlsym(RTLD_DEFAULT, "gtk_entry_get_text"));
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
