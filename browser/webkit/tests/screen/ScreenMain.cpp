// Runs the on-screen tests on an X server of their own, so they need no
// display and disturb none. Everything the web view needs to run under Xvfb
// is set here, for the tests only.

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>


#include "TempFolder.h"
#include "x_session.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The window tests' own private X server, which copes with parallel runs.
  window_test::XSession session;
  int result;
  {
    TempFolder runtimeDir;  // made private to us, as the runtime folder must be
    g_setenv("DISPLAY", session.display_name().c_str(), TRUE);
    g_setenv("XDG_RUNTIME_DIR", runtimeDir.Path().c_str(), TRUE);
    g_setenv("GDK_BACKEND", "x11", TRUE);
    g_setenv("GSK_RENDERER", "cairo", TRUE);
    g_setenv("NO_AT_BRIDGE", "1", TRUE);
    g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
    gtk_init();
    result = RUN_ALL_TESTS();
  }
  return result;
}
