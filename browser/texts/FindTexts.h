#pragma once
// What the find bar says, and how it counts the matches on the page.

#include <string>

namespace messages {

std::string FindPlaceholder();
std::string FindPrevious();
std::string FindNext();
std::string FindWholeBook();
std::string FindClose();
// "3 / 17": the match the reader is at (from 1) and how many the page has; the same with no
// match at all.
std::string FindCount(int current, int total);

}  // namespace messages
