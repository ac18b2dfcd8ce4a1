// A minimal stand-in for the viewer, so the harness can be checked without it: an undecorated
// maximized window of one colour that turns to another on a click, a colour for each mouse
// button, and ends with code 0 when closed.
#include <gtk/gtk.h>

#include "probe_colours.h"

namespace {

struct Probe {
  GtkWidget* area = nullptr;
  ProbeColour colour = kProbeStartColour;
  bool done = false;
};

void Paint(GtkDrawingArea*, cairo_t* cr, int, int, gpointer data) {
  const ProbeColour colour = static_cast<Probe*>(data)->colour;
  cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
  cairo_paint(cr);
}

void OnClick(GtkGestureClick* click, int, double, double, gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  switch (gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(click))) {
    case GDK_BUTTON_PRIMARY: probe->colour = kProbeClickedColour; break;
    case GDK_BUTTON_MIDDLE: probe->colour = kProbeMiddleClickedColour; break;
    case GDK_BUTTON_SECONDARY: probe->colour = kProbeRightClickedColour; break;
  }
  gtk_widget_queue_draw(probe->area);
}

void OnDestroy(GtkWidget*, gpointer data) {
  static_cast<Probe*>(data)->done = true;
  g_main_context_wakeup(nullptr);
}

}  // namespace

int main() {
  if (!gtk_init_check()) {
    g_printerr("probe_window: cannot open the display; is DISPLAY set?\n");
    return 1;
  }
  Probe probe;
  GtkWidget* window = gtk_window_new();
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_maximize(GTK_WINDOW(window));
  probe.area = gtk_drawing_area_new();
  gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(probe.area), Paint, &probe, nullptr);
  GtkGesture* click = gtk_gesture_click_new();
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(click), 0);  // every button
  g_signal_connect(click, "pressed", G_CALLBACK(OnClick), &probe);
  gtk_widget_add_controller(probe.area, GTK_EVENT_CONTROLLER(click));
  gtk_window_set_child(GTK_WINDOW(window), probe.area);
  g_signal_connect(window, "destroy", G_CALLBACK(OnDestroy), &probe);
  gtk_window_present(GTK_WINDOW(window));
  while (!probe.done) g_main_context_iteration(nullptr, TRUE);
  return 0;
}
