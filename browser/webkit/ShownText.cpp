#include "ShownText.h"

#include <glib.h>

#include <cstring>

namespace {

constexpr int kMaxCharacters = 2000;
// A dialog or tooltip taller than the screen is no longer readable.
constexpr int kMaxLines = 40;
// Wider than the screen already.
constexpr int kMaxLineCharacters = 200;

std::string Cut(const char* utf8, int maxCharacters, int maxLines) {
  if (!utf8) return {};
  const char* end = utf8 + strlen(utf8);
  const char* cut = utf8;
  for (int characters = 0, lines = 1; cut < end; cut = g_utf8_next_char(cut), ++characters) {
    if (characters == maxCharacters || (*cut == '\n' && ++lines > maxLines)) return std::string(utf8, cut) + "…";
  }
  return std::string(utf8, end);
}

}  // namespace

std::string ShownText(const char* utf8) { return Cut(utf8, kMaxCharacters, kMaxLines); }

std::string ShownLine(const char* utf8) { return Cut(utf8, kMaxLineCharacters, 1); }
