#pragma once
// Where the forms of a query (SearchFolding::QueryForms) are found in a folded text: each
// match once, in order, none overlapping the one before, as a browser counts them.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using FoldedMatch = std::pair<std::size_t, std::size_t>;  // [begin, end) in the folded text

std::vector<FoldedMatch> MatchesOf(std::string_view folded, const std::vector<std::string>& forms);
