#include "ProgramFiles.h"

#include <gio/gio.h>

namespace {

// What would run code of the book's own: executables and scripts of every kind, Windows
// programs and installers, launchers and Java archives.
constexpr const char* kProgramTypes[] = {
    "application/x-executable", "application/x-sharedlib",    "application/x-ms-dos-executable", "application/x-msi",
    "application/x-desktop",    "application/x-java-archive", "application/x-ms-shortcut",
};

}  // namespace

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
