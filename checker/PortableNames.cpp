/*
 * Checks one file name against what FAT and Joliet can hold, gathering a sentence for each rule it
 * breaks.
 */
#include "PortableNames.h"

#include <glib.h>

#include <string_view>

namespace {

bool ReservedOnFat(const std::string& name) {
  // Only the part before the first dot counts: "con.txt" and "aux.tar.gz" are reserved, "COM0" and
  // "COM10" are not.
  std::string stem = name.substr(0, name.find('.'));
  g_autofree char* upper = g_ascii_strup(stem.c_str(), -1);
  std::string_view word = upper;
  if (word == "CON" || word == "PRN" || word == "AUX" || word == "NUL") return true;
  return word.size() == 4 && (word.substr(0, 3) == "COM" || word.substr(0, 3) == "LPT") && word[3] >= '1' &&
         word[3] <= '9';
}

}  // namespace

std::vector<std::string> PortableNameProblems(const std::string& name) {
  std::vector<std::string> problems;
  if (!g_utf8_validate(name.c_str(), -1, nullptr)) {
    problems.push_back("the name is not UTF-8, so other systems show it garbled");
    // The checks below count on valid UTF-8, so they are skipped.
    return problems;
  }
  for (char c : name) {
    // Without the cast, bytes above 0x7F could be negative and pass for control characters.
    if ((unsigned char)c < 0x20 || std::string_view("\"*:<>?\\|").find(c) != std::string_view::npos) {
      problems.push_back(std::string("FAT does not allow the character '") + ((unsigned char)c < 0x20 ? '?' : c) +
                         "' in names");
      break;
    }
  }
  // back() needs a non-empty name.
  if (name.back() == '.' || name.back() == ' ') problems.push_back("FAT drops a dot or blank at the end of a name");
  if (ReservedOnFat(name)) problems.push_back("the name is reserved for a device on FAT");
  glong units = 0;
  g_autofree gunichar2* utf16 = g_utf8_to_utf16(name.c_str(), -1, nullptr, &units, nullptr);
  // Lengths are in UTF-16 units, so a character beyond U+FFFF counts as two. A name over 255 gets
  // both messages.
  if (units > 255) problems.push_back("FAT allows at most 255 characters");
  if (units > 64) problems.push_back("a CD's Joliet names hold at most 64 characters");
  return problems;
}
