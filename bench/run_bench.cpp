// make bench: the viewer, the floor it is held to (a bare web view window) and what else is
// installed to compare with, run one after the other on the same generated book, measured
// from outside on a private X screen; the table goes to stdout, the progress to stderr.
//
//   run-bench [--runs N]    N measured runs of each program after one warm-up (default 7)
#include <glib.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "archive_index.h"
#include "bench_book.h"
#include "hover_work.h"
#include "programs.h"
#include "results.h"
#include "run.h"
#include "screen_watch.h"
#include "targets.h"

namespace {

using namespace bench;

constexpr int kDefaultRuns = 7;
// These rounds have no warm-up: both are recorded.
constexpr int kHoverRuns = 2;

// Ends the program with status 2 on any other arguments. atoi gives 0 for text without a leading
// number, so "--runs abc" fails the test for at least 1 and reaches the usage message too.
int RunsAsked(int argc, char** argv) {
  if (argc == 1) return kDefaultRuns;
  if (argc == 3 && std::string(argv[1]) == "--runs") {
    const int runs = std::atoi(argv[2]);
    if (runs >= 1) return runs;
  }
  std::cerr << "usage: " << argv[0] << " [--runs N]   (N >= 1 measured runs of each program; "
            << kDefaultRuns << " when not given)\n";
  std::exit(2);
}

// Adds a figure even when the run gave no value, so that the round keeps its place and shows up as
// missing.
void Record(Results& results, const Program& program, int round, const RunFigures& run) {
  const auto memory = [&](auto field) -> std::optional<double> {
    if (!run.memory) return std::nullopt;
    return (*run.memory).*field;
  };
  results.Add(kFirstPaint, 1, program.name, round, run.first_paint_ms);
  results.Add(kPss, 1, program.name, round, memory(&window_test::TreeMemory::pss_mib));
  results.Add(kPssAnon, 1, program.name, round, memory(&window_test::TreeMemory::pss_anon_mib));
  results.Add(kClickToPaint, 1, program.name, round, run.click_ms);
  // The other programs get no runs at all for the figures below, so the table leaves out their
  // rows rather than showing n/a.
  if (!program.is_viewer) return;
  results.Add(kArchiveClick, 1, program.name, round, run.archive_click_ms);
  results.Add(kBackClick, 1, program.name, round, run.back_click_ms);
  results.Add(kArchivePaint, 1, program.name, round, run.archive_paint_ms);
  results.Add(kLoosePaint, 1, program.name, round, run.loose_paint_ms);
  // Taken within one run, before any median: 300 ms for the archive and 200 ms for the loose copy
  // give 1.500. If either is missing, so is the ratio.
  std::optional<double> ratio;
  if (run.archive_paint_ms && run.loose_paint_ms) ratio = *run.archive_paint_ms / *run.loose_paint_ms;
  results.Add(kArchiveOverLoose, 3, program.name, round, ratio);
}

void Progress(const Program& program, int round, const RunFigures& run) {
  std::cerr << (round == 0 ? "warm-up" : "run " + std::to_string(round)) << ", " << program.name << ": ";
  if (run.first_paint_ms) std::cerr << "first paint " << *run.first_paint_ms << " ms";
  if (run.click_ms) std::cerr << ", click " << *run.click_ms << " ms";
  if (!run.trouble.empty()) std::cerr << "\n  " << run.trouble;
  std::cerr << std::endl;
}

// When the measurement failed, both parts are empty and all four figures are recorded without a
// value for this round.
void RecordHover(Results& results, const Program& program, int round, const HoverFigures& hover) {
  const auto part = [](const std::optional<WorkPerMove>& work, double WorkPerMove::*field) -> std::optional<double> {
    if (!work) return std::nullopt;
    return (*work).*field;
  };
  results.Add(kFramesStill, 2, program.name, round, part(hover.still, &WorkPerMove::frames));
  results.Add(kFramesChanging, 2, program.name, round, part(hover.changing, &WorkPerMove::frames));
  results.Add(kInstructionsStill, 0, program.name, round, part(hover.still, &WorkPerMove::instructions));
  results.Add(kInstructionsChanging, 0, program.name, round, part(hover.changing, &WorkPerMove::instructions));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = RunsAsked(argc, argv);
  try {
    // Declared ahead of everything that runs on its display, so it is destroyed last, also when an
    // exception leaves the block.
    window_test::XSession session;
    std::cerr << "Writing the benchmark book (with a 20 MB contents archive)..." << std::endl;
    const BenchBook book = MakeBenchBook(KITOB_EXE);
    const std::vector<Program> programs = ProgramsToCompare(book, FLOOR_EXE);
    std::vector<std::string> names;
    for (const Program& p : programs) names.push_back(p.name);
    // The names fix the order of the rows, and the reference must be one of them, or PrintTable
    // throws.
    Results results(names, kFloorName);

    bool archive_shows = true;
    // Round 0 is the warm-up, so 7 runs mean eight rounds. Every program has its turn within a
    // round, which spreads a slow spell of the machine over all of them instead of putting it on
    // one.
    for (int round = 0; round <= runs; ++round) {
      for (const Program& program : programs) {
        // Odd rounds open the archive before the loose copy and even ones after it; with 7
        // measured runs that is four times first and three times second.
        const RunFigures run =
            MeasureRun(session, program, {program.is_viewer && archive_shows, round % 2 == 1});
        Progress(program, round, run);
        if (round == 0) {
          // An archive the viewer cannot show yet is reported n/a rather than waited for in every run.
          if (program.is_viewer && !run.archive_paint_ms) archive_shows = false;
          continue;
        }
        // Shifted by one because the warm-up is not recorded: round 1 goes to slot 0.
        Record(results, program, round - 1, run);
      }
    }

    std::cerr << "Timing the archive reader's index..." << std::endl;
    const std::string index_report = RecordIndexTime(results, kViewerName);

    if (CanCountInstructions()) {
      // Counting from 0 again does not overwrite earlier runs, as the hover figures have names of
      // their own in results.
      for (int round = 0; round < kHoverRuns; ++round) {
        for (const Program& program : programs) {
          if (program.name != kViewerName && program.name != kFloorName) continue;
          std::cerr << "hover under callgrind " << round + 1 << "/" << kHoverRuns << ", " << program.name
                    << std::endl;
          const HoverFigures hover = MeasureHover(session, program);
          // Trouble is reported but does not stop the benchmark.
          if (!hover.trouble.empty()) std::cerr << "  " << hover.trouble << std::endl;
          RecordHover(results, program, round, hover);
        }
      }
    } else {
      std::cerr << "valgrind is not installed: the work per mouse move is left out" << std::endl;
    }

    std::cout << "\nkitob against a bare GTK 4 + WebKitGTK window (\"" << kFloorName << "\"), " << runs
              << " runs each after a warm-up, interleaved; Xvfb " << window_test::kScreenWidth << "x"
              << window_test::kScreenHeight << " with openbox; the screen looked at every "
              << kLookInterval.count() / 1000.0 << " ms.\n"
              << "The last column is the median of the ratios of runs made one after the other.\n\n";
    results.PrintTable(std::cout);
    std::cout << "\n" << index_report << "\n";
    PrintTargets(std::cout, results);
  } catch (const std::exception& error) {
    // The table is printed after all measuring, so an exception during the runs leaves stdout
    // without a partial one.
    std::cerr << "The benchmark stopped: " << error.what() << std::endl;
    return 1;
  }
  // Status 0 says that the benchmark reached its end; trouble in single runs does not change it.
  return 0;
}
