#include "window/desktop_scale.h"

#include <gtk/gtk.h>

namespace sumwick {

double textScale() {
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return 1.0;
  // 1024ths of a dot per inch, in logical pixels; -1 when not set.
  GValue dpi = G_VALUE_INIT;
  g_value_init(&dpi, G_TYPE_INT);
  g_object_get_property(G_OBJECT(settings), "gtk-xft-dpi", &dpi);
  const int value = g_value_get_int(&dpi);
  return value > 0 ? value / 1024.0 / 96.0 : 1.0;
}

}  // namespace sumwick
