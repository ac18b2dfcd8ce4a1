/*
 * Counts a report's findings of one severity, afresh on each call.
 */
#include "Finding.h"

#include <algorithm>

size_t Report::Count(Severity severity) const {
  return std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; });
}
