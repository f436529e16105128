#include "window/gtk_calls.h"

namespace sumwick {

void addScreenStyle(const char* css, unsigned priority) {
  auto newProvider = gtkFunction<void*()>("gtk_css_provider_new");
  auto loadData = gtkFunction<int(void*, const char*, long, void**)>("gtk_css_provider_load_from_data");
  auto defaultScreen = gtkFunction<void*()>("gdk_screen_get_default");
  auto addProvider = gtkFunction<void(void*, void*, unsigned)>("gtk_style_context_add_provider_for_screen");
  if (!newProvider || !loadData || !defaultScreen || !addProvider) return;
  void* screen = defaultScreen();
  if (!screen) return;
  void* provider = newProvider();
  loadData(provider, css, -1, nullptr);
  addProvider(screen, provider, priority);
}

}  // namespace sumwick
