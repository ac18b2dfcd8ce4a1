/*
 * Turns the runs of the viewer and the programs it is measured beside into a table of targets with
 * a verdict on each. PrintTargets works out the measured figures while it fills its list, then a
 * loop tests and prints them row by row. A ratio is the median of quotients taken round by round,
 * and a figure that could not be had stays nullopt until its row says so.
 */
#include "targets.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "programs.h"
#include "statistics.h"

namespace bench {
namespace {

constexpr const char* kChromiumName = "chromium --app";

// The text in wanted is only printed and met alone decides, so a new limit has to be written in
// both.
struct Target {
  std::string what;
  std::string wanted;
  std::optional<double> measured;
  std::function<bool(double)> met;
};

std::optional<double> MedianOf(const Runs& runs) {
  const auto spread = SpreadOf(runs);
  if (!spread) return std::nullopt;
  return spread->median;
}

}  // namespace

void PrintTargets(std::ostream& out, const Results& results) {
  const auto ratio_to = [&](const char* figure, const char* other) {
    return MedianRatio(results.Of(figure, kViewerName), results.Of(figure, other));
  };
  // The middle of the viewer's own runs: still moves of 0, 0 and 3 frames give 0, which meets the
  // target.
  const auto of_viewer = [&](const char* figure) { return MedianOf(results.Of(figure, kViewerName)); };
  // Sets another of the viewer's clicks against the floor's plain click to paint, where ratio_to
  // takes the same figure from both.
  const auto against_floor_click = [&](const char* figure) {
    return MedianRatio(results.Of(figure, kViewerName), results.Of(kClickToPaint, kFloorName));
  };
  const std::vector<Target> targets = {
      {"anonymous PSS / floor", "<= 1.05", ratio_to(kPssAnon, kFloorName), [](double r) { return r <= 1.05; }},
      {"first paint / floor", "<= 0.95", ratio_to(kFirstPaint, kFloorName), [](double r) { return r <= 0.95; }},
      {"first paint, folder given / floor", "<= 0.95",
       MedianRatio(results.Of(kFirstPaint, kViewerOnFolderName), results.Of(kFirstPaint, kFloorName)),
       [](double r) { return r <= 0.95; }},
      {"click to a book page / floor's link", "<= 1.10", ratio_to(kClickToPaint, kFloorName),
       [](double r) { return r <= 1.1; }},
      {"click to an archive page / floor's link", "<= 1.10", against_floor_click(kArchiveClick),
       [](double r) { return r <= 1.1; }},
      {"click back to a book page / floor's link", "<= 1.10", against_floor_click(kBackClick),
       [](double r) { return r <= 1.1; }},
      {"frames per still move", "0", of_viewer(kFramesStill), [](double n) { return n == 0; }},
      {"archive / loose files paint", "<= 1.10", of_viewer(kArchiveOverLoose), [](double r) { return r <= 1.1; }},
      {"archive index speed, GB/s", ">= 1.0", of_viewer(kIndexSpeed), [](double s) { return s >= 1.0; }},
      {"aim: first paint / chromium --app", "<= 1.00", ratio_to(kFirstPaint, kChromiumName),
       [](double r) { return r <= 1.0; }},
  };
  char line[256];
  std::snprintf(line, sizeof line, "%-38s %8s %10s  %s\n", "target", "wanted", "measured", "");
  out << line << std::string(70, '-') << "\n";
  for (const Target& t : targets) {
    char measured[32] = "n/a";
    // Only the text is rounded: 1.0503 against a limit of 1.05 prints as 1.050 and is still NOT
    // MET.
    if (t.measured) std::snprintf(measured, sizeof measured, "%.3f", *t.measured);
    const char* verdict = !t.measured ? "not measured" : t.met(*t.measured) ? "met" : "NOT MET";
    std::snprintf(line, sizeof line, "%-38s %8s %10s  %s\n", t.what.c_str(), t.wanted.c_str(), measured, verdict);
    out << line;
  }
}

}  // namespace bench
