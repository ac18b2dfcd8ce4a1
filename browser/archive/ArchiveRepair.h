#pragma once
// Mending an archive's bytes before the MIME parser reads them, where some
// writers get the start of the message wrong: a byte-order mark or blank
// lines before the headers, which would otherwise end the headers at once,
// and a multipart's delimiters written one dash off, which would otherwise
// hide the part after them, often the page, in the preface.

#include <cstddef>
#include <string>
#include <string_view>

// Where the text of `head` (an archive's first bytes) begins: past a
// byte-order mark and blank lines; and what its maker put before it and how
// its first line ends, which other readers may not forgive.
struct TextStart {
  size_t offset = 0;
  int firstByte = -1;  // the byte at `offset`, or -1 at the end
  bool byteOrderMark = false;
  bool blankLines = false;  // before the text
  bool lfLineEnds = false;  // its first line ends with a line feed alone, not CR LF
};
TextStart FindTextStart(std::string_view head);

// How a line before a multipart's first part compares with its delimiter:
// "--" and the boundary, with "--" after it on the closing one.
enum class DelimiterLike { No, OneDashOff, Otherwise };

// The first line of a multipart's `preface` that compares with its
// delimiter as `kind`, without trailing blanks; "" when there is none.
std::string PrefaceLine(std::string_view preface, std::string_view boundary, DelimiterLike kind);

// `message` with every line between its headers and its first delimiter
// that is the delimiter one dash off written as the delimiter.
std::string WithDelimitersRepaired(std::string_view message, std::string_view boundary);

// The boundary a multipart's `preface` writes its delimiters with, where its
// header names another: the first line of "--" and a word, followed by a
// part's header, that stands again later; "" when there is none.
std::string BoundaryUsedIn(std::string_view preface);

// `message` with the delimiters written with `used` after its headers
// written with `boundary`, the one its header names.
std::string WithDelimitersOf(std::string_view message, std::string_view used, std::string_view boundary);
