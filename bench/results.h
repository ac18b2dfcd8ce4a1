// The figures of every run, by figure and program, and the table made of them.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

using Runs = std::vector<std::optional<double>>;  // by round; nullopt where a run gave none

class Results {
 public:
  explicit Results(std::vector<std::string> programs, std::string reference)
      : programs_(std::move(programs)), reference_(std::move(reference)) {}

  // Figures are shown in the order they are first added; decimals is how they are printed.
  void Add(const std::string& figure, int decimals, const std::string& program, int round,
           std::optional<double> value);
  const Runs& Of(const std::string& figure, const std::string& program) const;

  // Median, min and max of each figure for each program, with the median of its ratios to
  // the reference program's runs of the same rounds.
  void PrintTable(std::ostream& out) const;

 private:
  struct Figure {
    std::string name;
    int decimals = 0;
    std::vector<Runs> by_program;
  };
  Figure& FigureNamed(const std::string& name, int decimals);
  int IndexOf(const std::string& program) const;

  std::vector<std::string> programs_;
  std::string reference_;
  std::vector<Figure> figures_;
};

}  // namespace bench
