#include "window/gtk_calls.h"

#include <cstdio>

namespace sumwick {

void addScreenStyle(const char* css, unsigned priority) {
  struct GError {
    unsigned domain;
    int code;
    char* message;
  };
  auto newProvider = gtkFunction<void*()>("gtk_css_provider_new");
  auto loadData = gtkFunction<int(void*, const char*, long, GError**)>("gtk_css_provider_load_from_data");
  auto defaultScreen = gtkFunction<void*()>("gdk_screen_get_default");
  auto addProvider = gtkFunction<void(void*, void*, unsigned)>("gtk_style_context_add_provider_for_screen");
  auto unref = gtkFunction<void(void*)>("g_object_unref");
  auto freeError = gtkFunction<void(GError*)>("g_error_free");
  if (!newProvider || !loadData || !defaultScreen || !addProvider || !unref || !freeError) return;
  void* screen = defaultScreen();
  if (!screen) return;
  void* provider = newProvider();
  GError* error = nullptr;
  const bool loaded = loadData(provider, css, -1, &error) && !error;
  // A sheet this GTK cannot read whole is left out rather than applied in
  // part; the window then keeps the theme's own look.
  if (loaded) addProvider(screen, provider, priority);
  else std::fprintf(stderr, "sumwick: a screen style was not loaded: %s\n", error ? error->message : "");
  if (error) freeError(error);
  unref(provider);  // the screen holds its own reference
}

}  // namespace sumwick
