/*
 * Supplies the find bar's fixed labels and its match counter.
 */
#include "FindTexts.h"

namespace messages {

std::string FindPlaceholder() { return "Sahifadan izlash"; }
std::string FindPrevious() { return "Oldingi"; }
std::string FindNext() { return "Keyingi"; }
std::string FindWholeBook() { return "Butun kitobda"; }
std::string FindClose() { return "Yopish"; }

// `current` counts from 0: (2, 17) gives "3 / 17". A total of 0 gives "0 / 0" whatever `current`
// is.
std::string FindCount(int current, int total) {
  return std::to_string(total > 0 ? current + 1 : 0) + " / " + std::to_string(total);
}

}  // namespace messages
