/*
 * Sums up benchmark runs in which a missing figure is an empty optional. Missing figures are
 * dropped first, and an empty remainder returns nullopt before Median, which indexes unchecked, is
 * reached.
 */
#include "statistics.h"

#include <algorithm>

namespace bench {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  // An even count takes the mean of the middle two: 1, 2, 4, 9 gives 3.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::optional<Spread> SpreadOf(const std::vector<std::optional<double>>& runs) {
  std::vector<double> values;
  for (const auto& run : runs) {
    if (run) values.push_back(*run);
  }
  if (values.empty()) return std::nullopt;
  const auto [min, max] = std::minmax_element(values.begin(), values.end());
  // Median sorts its own copy, so min and max still point at the right values.
  return Spread{Median(values), *min, *max, static_cast<int>(values.size())};
}

std::optional<double> MedianRatio(const std::vector<std::optional<double>>& a,
                                  const std::vector<std::optional<double>>& b) {
  std::vector<double> ratios;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] && b[i] && *b[i] > 0) ratios.push_back(*a[i] / *b[i]);
  }
  if (ratios.empty()) return std::nullopt;
  return Median(ratios);
}

}  // namespace bench
