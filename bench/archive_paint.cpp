// The archive row of make bench alone, for as many rounds as asked: the viewer opens the
// 20 MB contents archive and the same page as loose files, each in turn first, and each
// round's archive / loose ratio is printed, then their median, min and max. Given another
// build of the viewer, the two take turns round by round on books of their own, so that a
// change is judged against what it changes on the same machine at the same time.
//
//   archive-paint [--runs N] [--against OTHER_KITOB]    N measured rounds after one warm-up (default 15)
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench_book.h"
#include "programs.h"
#include "run.h"
#include "statistics.h"

namespace {

using namespace bench;

constexpr int kDefaultRuns = 15;

struct Asked {
  int runs = kDefaultRuns;
  std::string against;
};

[[noreturn]] void Usage(const char* program) {
  std::cerr << "usage: " << program << " [--runs N] [--against OTHER_KITOB]   (N >= 1; " << kDefaultRuns
            << " when not given)\n";
  std::exit(2);
}

Asked WhatIsAsked(int argc, char** argv) {
  Asked asked;
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) Usage(argv[0]);
    if (option == "--runs" && std::atoi(argv[i + 1]) >= 1) {
      asked.runs = std::atoi(argv[i + 1]);
    } else if (option == "--against") {
      asked.against = argv[i + 1];
    } else {
      Usage(argv[0]);
    }
  }
  return asked;
}

struct Viewer {
  std::string name;
  BenchBook book;
  Program program;
  std::vector<std::optional<double>> archive, loose, ratio;
};

Viewer ViewerOf(const std::string& name, const std::string& executable) {
  BenchBook book = MakeBenchBook(executable);
  Program program = ProgramsToCompare(book, FLOOR_EXE).front();
  return {name, std::move(book), std::move(program), {}, {}, {}};
}

void PrintSpread(const std::string& name, const std::vector<std::optional<double>>& runs, const char* unit) {
  if (const auto spread = SpreadOf(runs)) {
    std::printf("%-28s median %8.3f  min %8.3f  max %8.3f %s (%d runs)\n", name.c_str(), spread->median, spread->min,
                spread->max, unit, spread->count);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Asked asked = WhatIsAsked(argc, argv);
  try {
    window_test::XSession session;
    std::vector<Viewer> viewers;
    viewers.push_back(ViewerOf("this build", KITOB_EXE));
    if (!asked.against.empty()) viewers.push_back(ViewerOf(asked.against, asked.against));
    for (int round = 0; round <= asked.runs; ++round) {
      for (Viewer& viewer : viewers) {
        const bool archive_first = round % 2 == 1;
        const RunFigures run = MeasureArchiveRun(session, viewer.program, {true, archive_first});
        if (!run.trouble.empty()) std::cerr << viewer.name << ", run " << round << ": " << run.trouble << std::endl;
        if (round == 0) continue;
        std::optional<double> ratio;
        if (run.archive_paint_ms && run.loose_paint_ms) ratio = *run.archive_paint_ms / *run.loose_paint_ms;
        viewer.archive.push_back(run.archive_paint_ms);
        viewer.loose.push_back(run.loose_paint_ms);
        viewer.ratio.push_back(ratio);
        std::fprintf(stderr, "run %d, %s (%s first): archive %.0f ms, loose %.0f ms, ratio %.3f\n", round,
                     viewer.name.c_str(), archive_first ? "archive" : "loose", run.archive_paint_ms.value_or(-1),
                     run.loose_paint_ms.value_or(-1), ratio.value_or(-1));
      }
    }
    for (const Viewer& viewer : viewers) {
      std::printf("%s\n", viewer.name.c_str());
      PrintSpread("  archive", viewer.archive, "ms");
      PrintSpread("  loose", viewer.loose, "ms");
      PrintSpread("  archive / loose", viewer.ratio, "");
    }
    if (viewers.size() == 2) {
      if (const auto ratio = MedianRatio(viewers[0].archive, viewers[1].archive))
        std::printf("archive, this build / the other, median of rounds: %.3f\n", *ratio);
    }
  } catch (const std::exception& error) {
    std::cerr << "The benchmark stopped: " << error.what() << std::endl;
    return 1;
  }
  return 0;
}
