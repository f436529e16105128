/*
 * Loads a style sheet into a new GTK CSS provider and adds it to the default screen, removing and
 * releasing the replaced provider only after the new one has loaded.
 */
#include "window/screen_style.h"

#include <cstdio>

namespace sumwick {

GtkCssProvider* putScreenStyle(const char* css, unsigned priority, GtkCssProvider* replaced) {
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen) return replaced;
  GtkCssProvider* provider = gtk_css_provider_new();
  GError* error = nullptr;
  // A load that returns success but still sets an error counts as failed.
  const bool loaded = gtk_css_provider_load_from_data(provider, css, -1, &error) && !error;
  if (!loaded) {
    std::fprintf(stderr, "sumwick: a screen style was not loaded: %s\n", error ? error->message : "");
    if (error) g_error_free(error);
    g_object_unref(provider);
    return replaced;
  }
  // Adding before removing leaves the screen with a sheet at every moment.
  gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider), priority);
  if (replaced) {
    gtk_style_context_remove_provider_for_screen(screen, GTK_STYLE_PROVIDER(replaced));
    g_object_unref(replaced);
  }
  return provider;  // our reference: the screen holds one of its own
}

}  // namespace sumwick
