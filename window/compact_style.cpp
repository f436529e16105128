#include "window/compact_style.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include <wx/display.h>

namespace sumwick {
namespace {

// Windows-sized controls: a 13-px box with a 3-px gap before its caption, no
// extra padding around check boxes and radio buttons, edit boxes as low as
// 20 px.
const char kStyle[] =
    "checkbutton, radiobutton { padding: 0; min-height: 0; }"
    "checkbutton label, radiobutton label { margin: 0; padding: 0; }"
    "checkbutton check, radiobutton radio { min-width: 13px; min-height: 13px; margin: 0 3px 0 0; padding: 0; }"
    "entry { min-height: 0; padding-top: 0; padding-bottom: 0; padding-left: 2px; padding-right: 2px; }";

#define ADWAITA_ASSETS "resource:///org/gtk/libgtk/theme/Adwaita/assets/"

// GTK's own theme, Adwaita, draws the check mark and the radio bullet from
// SVG files first, with the same marks drawn at 16 px as PNG as its fallback.
// The SVG loads librsvg at the first checked box: about 20 ms and 7 MB. At a
// scale of 1 the PNG gives the same pixels.
const char kAdwaitaMarks[] =
    "check:checked { -gtk-icon-source: -gtk-recolor(url('" ADWAITA_ASSETS "check-symbolic.symbolic.png')); }"
    "radio:checked { -gtk-icon-source: -gtk-recolor(url('" ADWAITA_ASSETS "bullet-symbolic.symbolic.png')); }"
    "check:indeterminate, radio:indeterminate {"
    " -gtk-icon-source: -gtk-recolor(url('" ADWAITA_ASSETS "dash-symbolic.symbolic.png')); }";

template <typename F>
F gtkFunction(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// GTK_THEME wins over the desktop's setting, as in GTK itself.
std::string themeName() {
  if (const char* forced = std::getenv("GTK_THEME")) return forced;
  using DefaultSettings = void* (*)();
  using GetProperty = void (*)(void*, const char*, ...);
  using Free = void (*)(void*);
  auto settings = gtkFunction<DefaultSettings>("gtk_settings_get_default");
  auto get = gtkFunction<GetProperty>("g_object_get");
  auto freeText = gtkFunction<Free>("g_free");
  if (!settings || !get || !freeText || !settings()) return {};
  char* name = nullptr;
  get(settings(), "gtk-theme-name", &name, nullptr);
  std::string result = name ? name : "";
  freeText(name);
  return result;
}

bool marksAsPng() {
  if (!std::string_view(themeName()).starts_with("Adwaita")) return false;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
    if (wxDisplay(i).GetScaleFactor() != 1.0) return false;
  return true;
}

}  // namespace

void useCompactControlStyle() {
  // Looked up at run time: the program links GTK only through wxWidgets and
  // needs no GTK headers to build.
  using NewProvider = void* (*)();
  using LoadData = int (*)(void*, const char*, long, void**);
  using DefaultScreen = void* (*)();
  using AddProvider = void (*)(void*, void*, unsigned);
  auto newProvider = gtkFunction<NewProvider>("gtk_css_provider_new");
  auto loadData = gtkFunction<LoadData>("gtk_css_provider_load_from_data");
  auto defaultScreen = gtkFunction<DefaultScreen>("gdk_screen_get_default");
  auto addProvider = gtkFunction<AddProvider>("gtk_style_context_add_provider_for_screen");
  if (!newProvider || !loadData || !defaultScreen || !addProvider) return;
  void* screen = defaultScreen();
  if (!screen) return;
  std::string style = kStyle;
  if (marksAsPng()) style += kAdwaitaMarks;
  void* provider = newProvider();
  loadData(provider, style.c_str(), -1, nullptr);
  // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
  addProvider(screen, provider, 600);
}

}  // namespace sumwick
