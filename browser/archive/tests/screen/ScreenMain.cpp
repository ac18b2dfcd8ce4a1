// Runs the on-screen tests on an X server of their own, so they need no
// display and disturb none. Everything the web view needs to run under Xvfb
// is set here, for the tests only.

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>

#include "TempFolder.h"

namespace {

// Starts Xvfb on the first free display and gives its number; the server
// writes it to the pipe it is handed.
GSubprocess* StartXvfb(std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) return nullptr;
  GSubprocessLauncher* launcher = g_subprocess_launcher_new(G_SUBPROCESS_FLAGS_STDERR_SILENCE);
  g_subprocess_launcher_take_fd(launcher, fds[1], 3);
  GError* error = nullptr;
  GSubprocess* server = g_subprocess_launcher_spawn(launcher, &error, "Xvfb", "-displayfd", "3", "-screen", "0",
                                                    "1024x768x24", "-nolisten", "tcp", nullptr);
  g_object_unref(launcher);
  if (!server) {
    fprintf(stderr, "cannot start Xvfb: %s\n", error->message);
    g_error_free(error);
    close(fds[0]);
    return nullptr;
  }
  char number[32] = {};
  ssize_t length = read(fds[0], number, sizeof number - 1);
  close(fds[0]);
  if (length <= 0) {
    g_subprocess_force_exit(server);
    g_object_unref(server);
    return nullptr;
  }
  display = ":" + std::string(number, strcspn(number, "\n"));
  return server;
}

// Whether an X client can connect to `display` now: a server that lost a
// race for its display number gives the number and then goes away.
bool Answers(const std::string& display) {
  std::string socketPath = "/tmp/.X11-unix/X" + display.substr(1);
  GSocketAddress* address = g_unix_socket_address_new(socketPath.c_str());
  GSocketClient* client = g_socket_client_new();
  GSocketConnection* connection = g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
  bool answers = connection != nullptr;
  if (connection) g_object_unref(connection);
  g_object_unref(client);
  g_object_unref(address);
  return answers;
}

GSubprocess* StartAnsweringXvfb(std::string& display) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    GSubprocess* server = StartXvfb(display);
    if (!server) return nullptr;
    if (Answers(display)) return server;
    g_subprocess_force_exit(server);
    g_subprocess_wait(server, nullptr, nullptr);
    g_object_unref(server);
  }
  fprintf(stderr, "Xvfb started but no display answered\n");
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string display;
  GSubprocess* server = StartAnsweringXvfb(display);
  if (!server) return 1;
  int result;
  {
    TempFolder runtimeDir;  // made private to us, as the runtime folder must be
    g_setenv("DISPLAY", display.c_str(), TRUE);
    g_setenv("XDG_RUNTIME_DIR", runtimeDir.Path().c_str(), TRUE);
    g_setenv("GDK_BACKEND", "x11", TRUE);
    g_setenv("GSK_RENDERER", "cairo", TRUE);
    g_setenv("NO_AT_BRIDGE", "1", TRUE);
    g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
    gtk_init();
    result = RUN_ALL_TESTS();
  }

  g_subprocess_force_exit(server);
  g_subprocess_wait(server, nullptr, nullptr);
  g_object_unref(server);
  return result;
}
