/*
 * Turns paths with backslashes into local ones, part by part, asking the disk about each part that
 * has one.
 */
#include "FilePath.h"

#include <glib.h>

#include <algorithm>

namespace browser {

std::string LocalPath(const std::string& path) {
  if (path.find('\\') == std::string::npos) return path;
  std::string result;
  bool first = true;
  for (std::string component : SplitPath(path)) {
    const std::string prefix = first ? "" : result + "/";
    first = false;
    // Tested below the parts already converted: in "a\b/c\d", if no "a\b" exists, the next test is
    // of "a/b/c\d".
    if (component.find('\\') != std::string::npos && !g_file_test((prefix + component).c_str(), G_FILE_TEST_EXISTS))
      std::replace(component.begin(), component.end(), '\\', '/');
    result = prefix + component;
  }
  return result;
}

std::vector<std::string> SplitPath(const std::string& path) {
  g_auto(GStrv) parts = g_strsplit(path.c_str(), "/", -1);
  return {parts, parts + g_strv_length(parts)};
}

}  // namespace browser
