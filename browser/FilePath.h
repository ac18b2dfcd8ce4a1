#pragma once
#include <string>

namespace browser {

// A book's paths are written with "\" between folders. Turns a file name into a local path with
// "/", keeping a "\" that is part of an existing folder's or file's own name.
std::string LocalPath(const std::string& path);

}  // namespace browser
