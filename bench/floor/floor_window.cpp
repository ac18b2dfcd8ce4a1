// The floor the viewer is measured against: a GTK 4 window holding one WebKitWebView on an
// ephemeral session and nothing else, undecorated and maximized, showing the URI it is given.
//
//   floor_window [--engine-defaults] URI
//
// By default it draws with the same rendering settings the viewer chooses, so that the
// difference between the two is what the viewer adds; --engine-defaults leaves GTK and
// WebKit as they come, to show what those settings are worth.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdio>
#include <cstring>

namespace {

// As the viewer's class library sets them before GTK starts (classlib/gtk/GtkBackend.cpp).
void UseTheViewersToolkitSettings() {
  if (gtk_get_minor_version() >= 16)
    g_setenv("GDK_DISABLE", "gl", FALSE);
  else
    g_setenv("GDK_DEBUG", "gl-disable", FALSE);
  g_setenv("GSK_RENDERER", "cairo", FALSE);
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
}

// As the viewer's web engine sets them (browser/webkit/WebKitEngine.cpp).
void UseTheViewersEngineSettings(WebKitSettings* settings) {
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace

int main(int argc, char** argv) {
  const bool engine_defaults = argc == 3 && std::strcmp(argv[1], "--engine-defaults") == 0;
  if (argc != (engine_defaults ? 3 : 2)) {
    std::fprintf(stderr, "usage: %s [--engine-defaults] URI\n", argv[0]);
    return 2;
  }
  const char* uri = argv[argc - 1];
  if (!engine_defaults) UseTheViewersToolkitSettings();
  if (!gtk_init_check()) {
    std::fprintf(stderr, "%s: cannot open a display\n", argv[0]);
    return 1;
  }

  g_autoptr(WebKitSettings) settings = webkit_settings_new();
  if (!engine_defaults) UseTheViewersEngineSettings(settings);
  g_autoptr(WebKitNetworkSession) session = webkit_network_session_new_ephemeral();
  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "network-session", session, "settings", settings, nullptr));

  GtkWindow* window = GTK_WINDOW(gtk_window_new());
  gtk_window_set_decorated(window, FALSE);
  gtk_window_maximize(window);
  gtk_window_set_child(window, view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), uri);
  gtk_window_present(window);

  g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
  g_signal_connect_swapped(window, "destroy", G_CALLBACK(g_main_loop_quit), loop);
  g_main_loop_run(loop);
  return 0;
}
