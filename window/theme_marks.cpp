#include "window/theme_marks.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include <wx/display.h>

#include "window/gtk_calls.h"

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
  auto settings = gtkFunction<void*()>("gtk_settings_get_default");
  auto get = gtkFunction<void(void*, const char*, ...)>("g_object_get");
  auto freeText = gtkFunction<void(void*)>("g_free");
  if (!settings || !get || !freeText || !settings()) return {};
  char* name = nullptr;
  get(settings(), "gtk-theme-name", &name, nullptr);
  std::string result = name ? name : "";
  freeText(name);
  return result;
}

// The PNG marks are files inside this GTK's own resources; a GTK without
// them keeps its SVG ones rather than drawing none.
bool adwaitaMarksBuiltIn() {
  auto info = gtkFunction<int(const char*, int, std::size_t*, unsigned*, void**)>("g_resources_get_info");
  if (!info) return false;
  for (const char* mark : {"check-symbolic.symbolic.png", "bullet-symbolic.symbolic.png", "dash-symbolic.symbolic.png"}) {
    std::size_t size = 0;
    unsigned flags = 0;
    const std::string path = std::string(ADWAITA_ASSET_PATH) + mark;
    if (!info(path.c_str(), 0, &size, &flags, nullptr)) return false;
  }
  return true;
}

}  // namespace

void useThemeMarksWithoutSvg() {
  if (!std::string_view(themeName()).starts_with("Adwaita") || !adwaitaMarksBuiltIn()) return;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
    if (wxDisplay(i).GetScaleFactor() != 1.0) return;
  // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION: above the theme.
  addScreenStyle(kAdwaitaMarks, 600);
}

}  // namespace sumwick
