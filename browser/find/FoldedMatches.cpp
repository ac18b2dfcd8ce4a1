/*
 * Scans the folded text once for each form, then, when there are several forms, sorts the hits
 * together and drops those that overlap one already kept.
 */
#include "FoldedMatches.h"

#include <algorithm>
#include <cstring>

std::vector<FoldedMatch> MatchesOf(std::string_view folded, const std::vector<std::string>& forms) {
  std::vector<FoldedMatch> found;
  for (const std::string& form : forms) {
    // An empty form would match without moving `at` forward, so the loop would never end.
    if (form.empty()) continue;
    const char* text = folded.data();
    const char* end = text + folded.size();
    for (const char* at = text; at < end;) {
      const void* match = memmem(at, std::size_t(end - at), form.data(), form.size());
      if (!match) break;
      const auto begin = std::size_t(static_cast<const char*>(match) - text);
      found.emplace_back(begin, begin + form.size());
      at = text + begin + form.size();
    }
  }
  if (forms.size() < 2) return found;
  // A match that overlaps the one before it is that match, found by another form.
  std::sort(found.begin(), found.end());
  // `kept` is both count and write position; [2,5) then [3,5) leaves only [2,5), since 3 < 5.
  std::size_t kept = 0, reached = 0;
  for (const FoldedMatch& match : found)
    if (kept == 0 || match.first >= reached) {
      found[kept++] = match;
      reached = match.second;
    }
  found.resize(kept);
  return found;
}
