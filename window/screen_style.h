// Style sheets for every widget on the default screen.
#pragma once
#include <gtk/gtk.h>

namespace sumwick {

// Puts a style sheet on the default screen at the given style provider
// priority, in place of `replaced` (null: none), and returns the sheet now
// in place. A sheet this GTK cannot read whole is left out, and `replaced`
// stays: the window then keeps the look it had.
GtkCssProvider* putScreenStyle(const char* css, unsigned priority, GtkCssProvider* replaced = nullptr);

}  // namespace sumwick
