#include "FilePath.h"

#include <glib.h>

#include <sstream>
#include <vector>

namespace browser {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

}  // namespace

std::string LocalPath(const std::string& path) {
  if (path.find('\\') == std::string::npos) return path;
  std::string result;
  bool first = true;
  for (const std::string& component : Split(path, '/')) {
    const std::string prefix = first ? "" : result + "/";
    first = false;
    if (component.find('\\') == std::string::npos || g_file_test((prefix + component).c_str(), G_FILE_TEST_EXISTS)) {
      result = prefix + component;
      continue;
    }
    std::string joined;
    bool firstPiece = true;
    for (const std::string& piece : Split(component, '\\')) {
      joined += (firstPiece ? "" : "/") + piece;
      firstPiece = false;
    }
    result = prefix + joined;
  }
  return result;
}

}  // namespace browser
