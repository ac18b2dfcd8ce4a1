// One run of one program: started, timed and measured from outside, then ended with every
// process it started.
#pragma once

#include <optional>
#include <string>

#include "process_memory.h"
#include "programs.h"
#include "x_session.h"

namespace bench {

struct RunPlan {
  bool archive = false;        // also open the contents archive and its loose copy (viewer)
  bool archive_first = false;  // which of the two goes first, alternated between runs
};

struct RunFigures {
  std::optional<double> first_paint_ms;
  std::optional<window_test::TreeMemory> memory;
  std::optional<double> click_ms;  // the median of the run's clicks at the button places
  // Viewer only: the medians of the run's clicks from a book page to an archive page, and
  // from there back to a book page.
  std::optional<double> archive_click_ms;
  std::optional<double> back_click_ms;
  std::optional<double> archive_paint_ms;
  std::optional<double> loose_paint_ms;
  std::string trouble;  // what went wrong, in words for the report; empty when nothing did
};

RunFigures MeasureRun(const window_test::XSession& session, const Program& program, const RunPlan& plan);
// Only the contents archive and its loose copy, in the plan's order, right after the start
// page and the chapter show: the archive row alone, for many rounds in little time.
RunFigures MeasureArchiveRun(const window_test::XSession& session, const Program& viewer, const RunPlan& plan);

}  // namespace bench
