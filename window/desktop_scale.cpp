#include "window/desktop_scale.h"

#include "window/gtk_calls.h"

namespace sumwick {

double textScale() {
  auto settings = gtkFunction<void*()>("gtk_settings_get_default");
  auto get = gtkFunction<void(void*, const char*, ...)>("g_object_get");
  if (!settings || !get || !settings()) return 1.0;
  // 1024ths of a dot per inch, in logical pixels; -1 when not set.
  int dpi = -1;
  get(settings(), "gtk-xft-dpi", &dpi, nullptr);
  return dpi > 0 ? dpi / 1024.0 / 96.0 : 1.0;
}

}  // namespace sumwick
