#include "ProgramFiles.h"

#include <memory>
#include <utility>

namespace {

// What would run code of the book's own: executables and scripts of every kind, Windows
// programs and installers, launchers and Java archives.
constexpr const char* kProgramTypes[] = {
    "application/x-executable", "application/x-sharedlib",    "application/x-ms-dos-executable", "application/x-msi",
    "application/x-desktop",    "application/x-java-archive", "application/x-ms-shortcut",
};

bool IsAProgramType(GFileInfo* info) {
  const char* type = info ? g_file_info_get_content_type(info) : nullptr;
  if (!type) return true;  // what cannot be told apart from a program is taken for one
  for (const char* program : kProgramTypes)
    if (g_content_type_is_a(type, program)) return true;
  return false;
}

struct Look {
  std::function<void(bool)> answer;
  GCancellable* cancellable;  // a reference of our own
  ~Look() { g_object_unref(cancellable); }
};

void OnLooked(GObject* file, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Look> look(static_cast<Look*>(data));
  g_autoptr(GFileInfo) info = g_file_query_info_finish(G_FILE(file), result, nullptr);
  // Cancelled: whoever was to hear of it is gone, even when the look had already ended.
  if (!g_cancellable_is_cancelled(look->cancellable)) look->answer(IsAProgramType(info));
}

}  // namespace

bool IsAProgram(const std::string& file) {
  g_autoptr(GFile) handle = g_file_new_for_path(file.c_str());
  g_autoptr(GFileInfo) info =
      g_file_query_info(handle, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
  return IsAProgramType(info);
}

void LookWhetherAProgram(const std::string& file, GCancellable* cancellable, std::function<void(bool)> answer) {
  g_autoptr(GFile) handle = g_file_new_for_path(file.c_str());
  g_file_query_info_async(handle, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, G_PRIORITY_DEFAULT,
                          cancellable, OnLooked, new Look{std::move(answer), G_CANCELLABLE(g_object_ref(cancellable))});
}
