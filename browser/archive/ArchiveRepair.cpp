/*
 * Finds where an archive's text starts and mends multipart delimiters by scanning lines, without
 * parsing MIME. One classifier decides how near a line comes to a delimiter, and both the preface
 * search and the dash repair go by it, so they agree on what one dash off means. Both rewriters
 * share a line walker that copies the headers unchanged; they differ in where they stop. No state
 * is kept between calls.
 */
#include "ArchiveRepair.h"

#include <glib.h>

#include <algorithm>
#include <vector>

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

// An exact delimiter is not singled out: with boundary "b", the line "--b" comes back as
// Otherwise, so a caller that must tell them apart tests IsDelimiter first.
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
  // The last two dashes go only when the length shows them to be extra, so a boundary that itself
  // ends in "--" still matches whole.
  if (line.size() == core.size() + 2 && line.substr(core.size()) == "--") line.remove_suffix(2);
  // A boundary of dashes alone leaves an empty core, which would match every blank line. The sizes
  // must agree first, as the comparison reads core.size() bytes from the line.
  if (!core.empty() && line.size() == core.size() && g_ascii_strncasecmp(line.data(), core.data(), core.size()) == 0)
    return DelimiterLike::Otherwise;
  return DelimiterLike::No;
}

}  // namespace

TextStart FindTextStart(std::string_view head) {
  TextStart start;
  if (head.empty()) return start;
  if (head.starts_with("\xEF\xBB\xBF")) start.offset = 3;
  start.byteOrderMark = start.offset > 0;
  while (start.offset < head.size() && g_ascii_isspace(head[start.offset])) ++start.offset;
  start.blankLines = start.offset > (start.byteOrderMark ? 3 : 0);
  if (start.offset < head.size()) start.firstByte = (unsigned char)head[start.offset];
  // Searched from the text on, so the skipped blank lines do not count; a head cut off before a
  // line feed leaves lfLineEnds false.
  const size_t lineEnd = head.find('\n', start.offset);
  start.lfLineEnds = lineEnd != std::string_view::npos && (lineEnd == start.offset || head[lineEnd - 1] != '\r');
  return start;
}

std::string PrefaceLine(std::string_view preface, std::string_view boundary, DelimiterLike kind) {
  while (!preface.empty()) {
    std::string_view line = preface.substr(0, preface.find('\n'));
    preface.remove_prefix(std::min(preface.size(), line.size() + 1));
    if (CompareWithDelimiter(line, boundary) == kind) return std::string(WithoutTrailingBlanks(line));
  }
  return {};
}

namespace {

// `message` with each line after its headers, line end and all, handed to `rewrite`, which
// appends it to the text as it is to stand and says whether the lines after it are to be
// rewritten too; those it leaves stand as they are.
template <typename Rewrite>
std::string WithBodyLinesRewritten(std::string_view message, Rewrite rewrite) {
  std::string rewritten;
  rewritten.reserve(message.size() + 64);
  bool inHeaders = true;
  size_t at = 0;
  while (at < message.size()) {
    // With no further line feed, npos is cut to the last index, so the final line ends at
    // message.size(): in "a\nb" it runs from 2 to 3.
    size_t end = std::min(message.find('\n', at), message.size() - 1) + 1;
    std::string_view line = message.substr(at, end - at);
    at = end;
    if (!inHeaders) {
      if (!rewrite(line, rewritten)) break;
      continue;
    }
    inHeaders = line != "\n" && line != "\r\n";
    rewritten += line;
  }
  rewritten += message.substr(at);
  return rewritten;
}

}  // namespace

// Stops at the first exact delimiter, so look-alike lines inside the parts after it stay
// untouched. With boundary "b", "---b" loses a dash and "-b" gains one; trailing blanks and line
// ends are kept.
std::string WithDelimitersRepaired(std::string_view message, std::string_view boundary) {
  const std::string longByOne = "---" + std::string(boundary);
  return WithBodyLinesRewritten(message, [&](std::string_view line, std::string& out) {
    if (IsDelimiter(line, boundary)) {
      out += line;
      return false;
    }
    if (CompareWithDelimiter(line, boundary) == DelimiterLike::OneDashOff) {
      if (line.starts_with(longByOne))
        line.remove_prefix(1);
      else
        out += '-';
    }
    out += line;
    return true;
  });
}

namespace {

// The lines of `text`, each without its line end.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// The boundary a line would be the delimiter of: "--" and a word without blanks.
std::string_view WordAfterDashes(std::string_view line) {
  line = WithoutTrailingBlanks(line);
  if (line.size() < 3 || !line.starts_with("--") || line.find_first_of(" \t") != std::string_view::npos) return {};
  line.remove_prefix(2);
  // Opening and closing lines give the same word, "--abc" and "--abc--" both "abc", so either can
  // count as the later sighting in BoundaryUsedIn.
  if (line.size() > 2 && line.ends_with("--")) line.remove_suffix(2);
  return line;
}

bool IsHeaderLine(std::string_view line) {
  const size_t colon = line.find(':');
  return colon != std::string_view::npos && colon > 0 && line.substr(0, colon).find(' ') == std::string_view::npos;
}

}  // namespace

std::string BoundaryUsedIn(std::string_view preface) {
  const std::vector<std::string_view> lines = Lines(preface);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string_view word = WordAfterDashes(lines[i]);
    if (word.empty() || !IsHeaderLine(lines[i + 1])) continue;
    for (size_t j = i + 2; j < lines.size(); ++j)
      if (WordAfterDashes(lines[j]) == word) return std::string(word);
  }
  return {};
}

std::string WithDelimitersOf(std::string_view message, std::string_view used, std::string_view boundary) {
  const std::string delimiter = "--" + std::string(used);
  return WithBodyLinesRewritten(message, [&](std::string_view line, std::string& out) {
    // Only the delimiter text is replaced, so blanks and line end survive: from "abc" to "xyz",
    // "--abc--\r\n" becomes "--xyz--\r\n".
    if (std::string_view kept = WithoutTrailingBlanks(line); kept == delimiter || kept == delimiter + "--") {
      out += "--" + std::string(boundary) + (kept.size() > delimiter.size() ? "--" : "");
      line.remove_prefix(kept.size());
    }
    out += line;
    // Goes on to the end of the message, since the delimiters between later parts need the new
    // boundary too.
    return true;
  });
}
