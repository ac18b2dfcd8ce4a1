#include "ShownText.h"

#include <glib.h>

#include <cstring>

namespace {

constexpr int kMaxCharacters = 2000;
// A dialog or tooltip taller than the screen is no longer readable.
constexpr int kMaxLines = 40;

}  // namespace

std::string ShownText(const char* utf8) {
  if (!utf8) return {};
  const char* end = utf8 + strlen(utf8);
  const char* cut = utf8;
  for (int characters = 0, lines = 1; cut < end; cut = g_utf8_next_char(cut), ++characters) {
    if (characters == kMaxCharacters || (*cut == '\n' && ++lines > kMaxLines)) return std::string(utf8, cut) + "…";
  }
  return std::string(utf8, end);
}
