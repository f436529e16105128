#include "window/theme_marks.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include <wx/display.h>

#include "window/screen_style.h"

namespace sumwick {
namespace {

#define ADWAITA_ASSET_PATH "/org/gtk/libgtk/theme/Adwaita/assets/"
#define ADWAITA_ASSETS "resource://" ADWAITA_ASSET_PATH

const char kAdwaitaMarks[] =
    "check:checked { -gtk-icon-source: -gtk-recolor(url('" ADWAITA_ASSETS "check-symbolic.symbolic.png')); }"
    "radio:checked { -gtk-icon-source: -gtk-recolor(url('" ADWAITA_ASSETS "bullet-symbolic.symbolic.png')); }"
    "check:indeterminate, radio:indeterminate {"
    " -gtk-icon-source: -gtk-recolor(url('" ADWAITA_ASSETS "dash-symbolic.symbolic.png')); }";

// GTK_THEME wins over the desktop's setting, as in GTK itself.
std::string themeName() {
  if (const char* forced = std::getenv("GTK_THEME")) return forced;
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return {};
  GValue name = G_VALUE_INIT;
  g_value_init(&name, G_TYPE_STRING);
  g_object_get_property(G_OBJECT(settings), "gtk-theme-name", &name);
  const char* text = g_value_get_string(&name);
  std::string result = text ? text : "";
  g_value_unset(&name);
  return result;
}

// The PNG marks are files inside this GTK's own resources; a GTK without
// them keeps its SVG ones rather than drawing none.
bool adwaitaMarksBuiltIn() {
  for (const char* mark : {"check-symbolic.symbolic.png", "bullet-symbolic.symbolic.png", "dash-symbolic.symbolic.png"}) {
    gsize size = 0;
    guint32 flags = 0;
    const std::string path = std::string(ADWAITA_ASSET_PATH) + mark;
    if (!g_resources_get_info(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &size, &flags, nullptr)) return false;
  }
  return true;
}

}  // namespace

void useThemeMarksWithoutSvg() {
  if (!std::string_view(themeName()).starts_with("Adwaita") || !adwaitaMarksBuiltIn()) return;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
    if (wxDisplay(i).GetScaleFactor() != 1.0) return;
  putScreenStyle(kAdwaitaMarks, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);  // above the theme
}

}  // namespace sumwick
