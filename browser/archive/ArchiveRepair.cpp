/*
 * Finds where an archive's text starts, and mends multipart delimiters written one dash off.
 * CompareWithDelimiter grades a line; PrefaceLine uses the grade to find a line,
 * WithDelimitersRepaired to choose the lines to mend. The repair goes line by line up to the first
 * correct delimiter and copies the rest untouched.
 */
#include "ArchiveRepair.h"

#include <glib.h>

#include <algorithm>

namespace {

// Also without its line end.
std::string_view WithoutTrailingBlanks(std::string_view line) {
  while (!line.empty() && g_ascii_isspace(line.back())) line.remove_suffix(1);
  return line;
}

bool IsDelimiter(std::string_view line, std::string_view boundary) {
  line = WithoutTrailingBlanks(line);
  std::string delimiter = "--" + std::string(boundary);
  return line == delimiter || line == delimiter + "--";
}

// A correct delimiter comes out as Otherwise, so the repair asks IsDelimiter first.
DelimiterLike CompareWithDelimiter(std::string_view line, std::string_view boundary) {
  line = WithoutTrailingBlanks(line);
  for (const char* dashes : {"-", "---"}) {
    std::string delimiter = dashes + std::string(boundary);
    if (line == delimiter || line == delimiter + "--") return DelimiterLike::OneDashOff;
  }
  // Any other count of dashes, or other letter case.
  std::string_view core = boundary;
  while (!core.empty() && core.front() == '-') core.remove_prefix(1);
  while (!line.empty() && line.front() == '-') line.remove_prefix(1);
  // The closing dashes go too: for the boundary "=_ab", "----=_AB--" is cut down to "=_AB" and
  // gives Otherwise.
  if (line.size() == core.size() + 2 && line.substr(core.size()) == "--") line.remove_suffix(2);
  if (!core.empty() && line.size() == core.size() && g_ascii_strncasecmp(line.data(), core.data(), core.size()) == 0)
    return DelimiterLike::Otherwise;
  return DelimiterLike::No;
}

}  // namespace

TextStart FindTextStart(std::string_view head) {
  TextStart start;
  if (head.empty()) return start;
  if (head.starts_with("\xEF\xBB\xBF")) start.offset = 3;
  while (start.offset < head.size() && g_ascii_isspace(head[start.offset])) ++start.offset;
  if (start.offset < head.size()) start.firstByte = (unsigned char)head[start.offset];
  return start;
}

std::string PrefaceLine(std::string_view preface, std::string_view boundary, DelimiterLike kind) {
  while (!preface.empty()) {
    std::string_view line = preface.substr(0, preface.find('\n'));
    // The last line may have no line end, and then there is one byte fewer to remove.
    preface.remove_prefix(std::min(preface.size(), line.size() + 1));
    if (CompareWithDelimiter(line, boundary) == kind) return std::string(WithoutTrailingBlanks(line));
  }
  return {};
}

std::string WithDelimitersRepaired(std::string_view message, std::string_view boundary) {
  std::string repaired;
  repaired.reserve(message.size() + 16);
  const std::string longByOne = "---" + std::string(boundary);
  bool inHeaders = true;
  size_t at = 0;
  while (at < message.size()) {
    // The line keeps its "\n". When none is left, npos is cut down to the last byte and the line
    // runs to the end.
    size_t end = std::min(message.find('\n', at), message.size() - 1) + 1;
    std::string_view line = message.substr(at, end - at);
    if (inHeaders) {
      // The first blank line ends the headers; nothing in them is mended, even if it looks like a
      // delimiter.
      inHeaders = line != "\n" && line != "\r\n";
    } else if (IsDelimiter(line, boundary)) {
      break;
    } else if (CompareWithDelimiter(line, boundary) == DelimiterLike::OneDashOff) {
      // For the boundary "ab", "---ab" loses a dash and "-ab" gains one; closing dashes and the
      // line end stay.
      if (line.starts_with(longByOne))
        line.remove_prefix(1);
      else
        repaired += '-';
    }
    repaired += line;
    at = end;
  }
  repaired += message.substr(at);
  return repaired;
}
