// Medians and spreads of the runs, and the ratios of runs made side by side.
#pragma once

#include <optional>
#include <vector>

namespace bench {

double Median(std::vector<double> values);  // values must not be empty

struct Spread {
  double median = 0;
  double min = 0;
  double max = 0;
  int count = 0;
};

// Over the runs that gave the figure; nullopt when none did.
std::optional<Spread> SpreadOf(const std::vector<std::optional<double>>& runs);

// The median of a[i] / b[i] over the rounds where both gave the figure: each pair ran one
// after the other, so a machine that slows down for a while slows both.
std::optional<double> MedianRatio(const std::vector<std::optional<double>>& a,
                                  const std::vector<std::optional<double>>& b);

}  // namespace bench
