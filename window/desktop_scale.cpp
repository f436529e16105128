#include "window/desktop_scale.h"

#include <utility>

namespace sumwick {

double textScale() {
  GdkScreen* screen = gdk_screen_get_default();
  // -1 when the desktop sets no font resolution: Pango then takes 96.
  const double dpi = screen ? gdk_screen_get_resolution(screen) : -1;
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

TextScaleWatch::TextScaleWatch(GtkWidget* topLevel, std::function<void()> changing, std::function<void()> restyled)
    : changing_(std::move(changing)),
      restyled_(std::move(restyled)),
      screen_(gdk_screen_get_default()),
      topLevel_(topLevel) {
  if (!screen_ || !topLevel_) return;
  // GTK sets the screen's resolution from its settings, GDK_DPI_SCALE
  // included, whenever they change.
  resolutionHandler_ = g_signal_connect_swapped(screen_, "notify::resolution", G_CALLBACK(+[](TextScaleWatch* self) {
                                                  self->changePending_ = true;
                                                  self->changing_();
                                                }),
                                                this);
  // After GTK's own handler, which hands the widget's text the resolution.
  styleHandler_ = g_signal_connect_data(
      topLevel_, "style-updated", G_CALLBACK(+[](GtkWidget*, TextScaleWatch* self) {
        if (std::exchange(self->changePending_, false)) self->restyled_();
      }),
      this, nullptr, G_CONNECT_AFTER);
}

TextScaleWatch::~TextScaleWatch() {
  if (resolutionHandler_) g_signal_handler_disconnect(screen_, resolutionHandler_);
  if (styleHandler_) g_signal_handler_disconnect(topLevel_, styleHandler_);
}

}  // namespace sumwick
