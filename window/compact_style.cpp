#include "window/compact_style.h"

#include <dlfcn.h>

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

}  // namespace

void useCompactControlStyle() {
  // Looked up at run time: the program links GTK only through wxWidgets and
  // needs no GTK headers to build.
  using NewProvider = void* (*)();
  using LoadData = int (*)(void*, const char*, long, void**);
  using DefaultScreen = void* (*)();
  using AddProvider = void (*)(void*, void*, unsigned);
  auto newProvider = reinterpret_cast<NewProvider>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
  auto loadData = reinterpret_cast<LoadData>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
  auto defaultScreen = reinterpret_cast<DefaultScreen>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
  auto addProvider = reinterpret_cast<AddProvider>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
  if (!newProvider || !loadData || !defaultScreen || !addProvider) return;
  void* screen = defaultScreen();
  if (!screen) return;
  void* provider = newProvider();
  loadData(provider, kStyle, -1, nullptr);
  // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
  addProvider(screen, provider, 600);
}

}  // namespace sumwick
