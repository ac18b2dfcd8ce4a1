// The programs measured side by side on the same book.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_book.h"

namespace bench {

struct Program {
  std::string name;
  bool is_viewer = false;
  // Its command line for one run; scratch is an empty folder of that run's own.
  std::function<std::vector<std::string>(const std::filesystem::path& scratch)> command;
};

// The viewer, the viewer told its book's folder (held to the same floor: finding the book and
// reading its title cost nothing the reader waits for), the floor with the viewer's rendering
// settings (the one the viewer is held to), the floor as GTK and WebKit come, and Chromium in
// app mode when it is installed.
std::vector<Program> ProgramsToCompare(const BenchBook& book, const std::filesystem::path& floor_window);

inline constexpr const char* kViewerName = "kitob";
inline constexpr const char* kViewerOnFolderName = "kitob FOLDER";
inline constexpr const char* kFloorName = "floor";

}  // namespace bench
