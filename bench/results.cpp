/*
 * Collects values by figure, program and round, and prints them as a table. Add creates a figure
 * when its name first appears and gives it one list of runs per program, in the order of
 * programs_, so an index from IndexOf fits every figure. The round is the position in a list,
 * which lets PrintTable set a program's runs against the reference's runs of the same rounds.
 */
#include "results.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "statistics.h"

namespace bench {
namespace {

// Gives Of an empty list to refer to when there is nothing to return.
const Runs kNoRuns;

std::string Number(std::optional<double> value, int decimals) {
  if (!value) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, *value);
  return text;
}

}  // namespace

int Results::IndexOf(const std::string& program) const {
  const auto it = std::find(programs_.begin(), programs_.end(), program);
  if (it == programs_.end()) throw std::invalid_argument("no program is called " + program);
  return static_cast<int>(it - programs_.begin());
}

// The decimals of the first call stay with the figure. The reference returned holds until another
// figure is added, since push_back may move them all.
Results::Figure& Results::FigureNamed(const std::string& name, int decimals) {
  for (Figure& figure : figures_) {
    if (figure.name == name) return figure;
  }
  figures_.push_back({name, decimals, std::vector<Runs>(programs_.size())});
  return figures_.back();
}

void Results::Add(const std::string& figure, int decimals, const std::string& program, int round,
                  std::optional<double> value) {
  Runs& runs = FigureNamed(figure, decimals).by_program[IndexOf(program)];
  // Skipped rounds are filled with nullopt: a first value for round 2 makes the list three long,
  // with rounds 0 and 1 empty.
  if (static_cast<int>(runs.size()) <= round) runs.resize(round + 1);
  runs[round] = value;
}

const Runs& Results::Of(const std::string& figure, const std::string& program) const {
  // A program that was not run, such as Chromium where it is not installed, has no runs.
  if (std::find(programs_.begin(), programs_.end(), program) == programs_.end()) return kNoRuns;
  for (const Figure& f : figures_) {
    if (f.name == figure) return f.by_program[IndexOf(program)];
  }
  return kNoRuns;
}

void Results::PrintTable(std::ostream& out) const {
  const int reference = IndexOf(reference_);
  char line[256];
  std::snprintf(line, sizeof line, "%-36s %-24s %10s %10s %10s %5s %10s\n", "figure", "program", "median", "min",
                "max", "runs", ("/ " + reference_).c_str());
  out << line << std::string(111, '-') << "\n";
  for (const Figure& figure : figures_) {
    bool first = true;
    for (size_t p = 0; p < programs_.size(); ++p) {
      const Runs& runs = figure.by_program[p];
      // Runs that were recorded but gave no value are not empty here; they still get a row, with
      // n/a and a count of 0.
      if (runs.empty()) continue;  // not measured for this program
      const auto spread = SpreadOf(runs);
      const auto ratio = static_cast<int>(p) == reference ? std::nullopt
                                                          : MedianRatio(runs, figure.by_program[reference]);
      std::snprintf(line, sizeof line, "%-36s %-24s %10s %10s %10s %5d %10s\n", first ? figure.name.c_str() : "",
                    programs_[p].c_str(), Number(spread ? std::optional(spread->median) : std::nullopt,
                                                 figure.decimals).c_str(),
                    Number(spread ? std::optional(spread->min) : std::nullopt, figure.decimals).c_str(),
                    Number(spread ? std::optional(spread->max) : std::nullopt, figure.decimals).c_str(),
                    spread ? spread->count : 0,
                    static_cast<int>(p) == reference ? "" : Number(ratio, 3).c_str());
      out << line;
      first = false;
    }
  }
}

}  // namespace bench
