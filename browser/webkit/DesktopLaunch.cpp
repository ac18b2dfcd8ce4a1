#include "DesktopLaunch.h"

#include <memory>

#include "RunFolder.h"

namespace {

struct Launch {
  std::function<void(const std::string&)> failed;
  GCancellable* cancellable;  // a reference of our own
  ~Launch() { g_object_unref(cancellable); }
};

void OnLaunched(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Launch> launch(static_cast<Launch*>(data));
  g_autoptr(GError) error = nullptr;
  // Cancelled: whoever was to hear of it is gone, even when the launch had already ended.
  if (g_app_info_launch_default_for_uri_finish(result, &error) || g_cancellable_is_cancelled(launch->cancellable))
    return;
  launch->failed(error->message);
}

}  // namespace

void OpenWithDesktopProgram(const std::string& file, GtkWidget* from, GCancellable* cancellable,
                            std::function<void(const std::string& why)> failed) {
  g_autofree char* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  g_autoptr(GdkAppLaunchContext) context = gdk_display_get_app_launch_context(gtk_widget_get_display(from));
  // The program started is the desktop's, in the session's own folders, not the run folder.
  for (const vcl::SessionVariable& variable : vcl::RunFolder::SessionEnvironment()) {
    if (variable.value)
      g_app_launch_context_setenv(G_APP_LAUNCH_CONTEXT(context), variable.name.c_str(), variable.value->c_str());
    else
      g_app_launch_context_unsetenv(G_APP_LAUNCH_CONTEXT(context), variable.name.c_str());
  }
  g_app_info_launch_default_for_uri_async(uri, G_APP_LAUNCH_CONTEXT(context), cancellable, OnLaunched,
                                          new Launch{std::move(failed), G_CANCELLABLE(g_object_ref(cancellable))});
}
