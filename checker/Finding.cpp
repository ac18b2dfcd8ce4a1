/*
 * Gathers what the check finds into one list, folding repeats of a finding into its first entry. A
 * map from the identifying fields to a list index spots the repeats, so sorting or dropping
 * entries makes it stale and both clear it; adding belongs before them.
 */
#include "Finding.h"

#include <algorithm>

void Report::Add(Severity severity, const std::string& code, const FindingPlace& place, const Said& said) {
  auto [at, isNew] =
      alike_.try_emplace({severity, code, place.file, place.part, said.sentence, said.detail}, findings.size());
  if (!isNew) {
    Finding& same = findings[at->second];
    // The 1000th place is still listed; the 1001st only raises the count.
    if (++same.count <= kMostPlaces) same.places.push_back(place);
    return;
  }
  findings.push_back({severity,
                      code,
                      place.file,
                      place.part,
                      place.line,
                      place.column,
                      said.sentence,
                      said.detail,
                      said.reference,
                      said.target,
                      said.outcome,
                      {place},
                      1});
}

void Report::SortByPlace() {
  std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.file, a.part, a.line, a.column) < std::tie(b.file, b.part, b.line, b.column);
  });
  alike_.clear();
}

size_t Report::Count(Severity severity) const {
  return std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; });
}

void Report::KeepFrom(Severity least) {
  // Severity runs from Error up to Note, so Warning as `least` drops notes alone.
  std::erase_if(findings, [&](const Finding& f) { return f.severity > least; });
  alike_.clear();
}
