// The figures the table holds, and the targets the viewer is held to.
#pragma once

#include <ostream>

#include "results.h"

namespace bench {

inline constexpr const char* kFirstPaint = "first paint, ms";
inline constexpr const char* kPss = "PSS, MiB";
inline constexpr const char* kPssAnon = "anonymous PSS, MiB";
inline constexpr const char* kClickToPaint = "click to paint, ms";
inline constexpr const char* kFramesStill = "frames per still move";
inline constexpr const char* kFramesChanging = "frames per colour move";
inline constexpr const char* kInstructionsStill = "instructions per still move";
inline constexpr const char* kInstructionsChanging = "instructions per colour move";
inline constexpr const char* kArchiveClick = "click to an archive page, ms";
inline constexpr const char* kBackClick = "click back to a book page, ms";
inline constexpr const char* kArchivePaint = "archive: click to paint, ms";
inline constexpr const char* kLoosePaint = "loose files: click to paint, ms";
inline constexpr const char* kArchiveOverLoose = "archive / loose files paint";
inline constexpr const char* kIndexTime = "archive index time, ms";
inline constexpr const char* kIndexSpeed = "archive index speed, GB/s";

// Each target, what it asks, what the runs gave, and whether that meets it.
void PrintTargets(std::ostream& out, const Results& results);

}  // namespace bench
