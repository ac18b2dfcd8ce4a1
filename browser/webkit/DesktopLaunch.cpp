#include "DesktopLaunch.h"

#include <memory>

namespace {

// What would run code of the book's own: executables and scripts of every kind, Windows
// programs and installers, launchers and Java archives.
constexpr const char* kProgramTypes[] = {
    "application/x-executable", "application/x-sharedlib",    "application/x-ms-dos-executable", "application/x-msi",
    "application/x-desktop",    "application/x-java-archive", "application/x-ms-shortcut",
};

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
  g_app_info_launch_default_for_uri_async(uri, G_APP_LAUNCH_CONTEXT(context), cancellable, OnLaunched,
                                          new Launch{std::move(failed), G_CANCELLABLE(g_object_ref(cancellable))});
}

bool IsAProgram(const std::string& file) {
  g_autoptr(GFile) handle = g_file_new_for_path(file.c_str());
  g_autoptr(GFileInfo) info =
      g_file_query_info(handle, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
  const char* type = info ? g_file_info_get_content_type(info) : nullptr;
  if (!type) return true;  // what cannot be told apart from a program is taken for one
  for (const char* program : kProgramTypes)
    if (g_content_type_is_a(type, program)) return true;
  return false;
}
