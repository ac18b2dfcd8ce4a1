#pragma once
#include <string>

namespace browser {

// A book's paths are written with "\" between folders. Turns one into a local path with "/",
// keeping a "\" that is part of an existing folder's or file's own name.
std::string LocalPath(const std::string& utf8Path);

}  // namespace browser
