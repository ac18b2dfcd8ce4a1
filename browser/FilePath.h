#pragma once
#include <string>
#include <vector>

namespace browser {

// A book's paths are written with "\" between folders. Turns a file name into a local path with
// "/", keeping a "\" that is part of an existing folder's or file's own name.
std::string LocalPath(const std::string& path);

// The parts of a path between its "/", empty ones included, so that joining them with "/" gives
// the path back: "/a//b/" is "", "a", "", "b", "". An empty path has no parts.
std::vector<std::string> SplitPath(const std::string& path);

}  // namespace browser
