// The repair before parsing: where an archive's text begins, which lines of
// a preface pass for a delimiter, and what the repair makes of them.

#include <gtest/gtest.h>

#include <string>

#include "ArchiveRepair.h"

namespace {

// Three tables drive three functions on plain strings: FindTextStart() on the head of a file,
// PrefaceLine() on the text before the first part, and WithDelimitersRepaired() on a whole
// message. A row holds an input and the exact result due, and its name becomes the name of its
// test. kHead ends with the empty line that closes the headers, so what a row adds after it is
// body, where the repair may work. It must stay defined above kRepairs, whose rows are built from
// it when the program starts.
const std::string kHead = "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n";

struct Start {
  const char* name;
  std::string head;
  size_t offset;
  // An int, so that -1 can say there is no text at all, while a byte such as 0xEF is still 239 and
  // not a negative char.
  int firstByte;
  bool byteOrderMark = false;
  bool blankLines = false;
  // Decided by the first line end after `offset`: CR LF and then LF gives false, LF and then CR LF
  // gives true. Skipped blank lines have no say, and text without a line end leaves it false.
  bool lfLineEnds = false;
};

// In MarkAndBlanks the offset is 3 bytes of mark plus space, tab, CR and LF, which makes 7. Two
// bytes of a mark are no mark, so HalfAMark begins at 0 with 0xEF. When nothing but blanks is
// there, the offset is the size of the head.
const Start kStarts[] = {
    {"Empty", "", 0, -1},
    {"TextAtOnce", "MIME-Version: 1.0", 0, 'M'},
    {"ByteOrderMark", "\xEF\xBB\xBFMIME", 3, 'M', true},
    {"BlankLinesFirst", "\r\n\r\nMIME", 4, 'M', false, true},
    {"MarkAndBlanks", "\xEF\xBB\xBF \t\r\n<p>", 7, '<', true, true},
    {"NothingButBlanks", " \r\n", 3, -1, false, true},
    {"HalfAMark", "\xEF\xBB", 0, 0xEF},
    {"CrLfLineEnds", "MIME-Version: 1.0\r\nContent-Type: text/html\n", 0, 'M'},
    {"LfLineEnds", "MIME-Version: 1.0\nContent-Type: text/html\r\n", 0, 'M', false, false, true},
    {"LfAfterBlankLinesWithCrLf", "\r\nMIME-Version: 1.0\n", 2, 'M', false, true, true},
};

// GoogleTest finds this through the type's namespace and prints the row's name in a failure
// instead of the bytes of the struct.
void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

class TextStartOfHead : public testing::TestWithParam<Start> {};

TEST_P(TextStartOfHead, IsPastTheMarkAndBlankLines) {
  TextStart start = FindTextStart(GetParam().head);
  EXPECT_EQ(start.offset, GetParam().offset);
  EXPECT_EQ(start.firstByte, GetParam().firstByte);
  EXPECT_EQ(start.byteOrderMark, GetParam().byteOrderMark);
  EXPECT_EQ(start.blankLines, GetParam().blankLines);
  EXPECT_EQ(start.lfLineEnds, GetParam().lfLineEnds);
}

// GoogleTest takes only letters, digits and underscores in these names, and no name twice in one
// suite; a new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(Heads, TextStartOfHead, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<Start>& info) { return info.param.name; });

struct Preface {
  const char* name;
  std::string preface;
  DelimiterLike kind;
  // The line without its line end and trailing blanks, or "" when no line is of `kind`.
  std::string found;
  std::string boundary = "b";
};

// For the boundary "b" the right line is "--b", so "-b" and "---b" are one dash off, with or
// without the closing "--". No dashes, two too many or another letter case count as Otherwise. A
// line is of one kind at most, and it must be the delimiter alone: words around it rule it out.
const Preface kPrefaces[] = {
    {"OneDashShort", "intro\n-b\n", DelimiterLike::OneDashOff, "-b"},
    {"OneDashLongClosing", "intro\n---b--\n", DelimiterLike::OneDashOff, "---b--"},
    {"BlanksAfterLeftOut", "-b \t\r\n", DelimiterLike::OneDashOff, "-b"},
    {"FirstOfTwo", "---b\n-b\n", DelimiterLike::OneDashOff, "---b"},
    {"LastLineWithoutLineEnd", "intro\n-b", DelimiterLike::OneDashOff, "-b"},
    {"WithoutDashes", "b\n", DelimiterLike::Otherwise, "b"},
    {"TwoDashesLong", "----b\n", DelimiterLike::Otherwise, "----b"},
    {"OtherLetterCase", "--B\n", DelimiterLike::Otherwise, "--B"},
    {"BoundaryStartingWithDashes", "=_p\n", DelimiterLike::Otherwise, "=_p", "-=_p"},
    {"OneDashOffIsNotOtherwise", "-b\n", DelimiterLike::Otherwise, ""},
    {"OtherwiseIsNotOneDashOff", "----b\n", DelimiterLike::OneDashOff, ""},
    {"WordsThatMentionIt", "see -b here\n", DelimiterLike::OneDashOff, ""},
    {"WordsThatMentionItOtherwise", "see --B here\n", DelimiterLike::Otherwise, ""},
};

void PrintTo(const Preface& preface, std::ostream* out) { *out << preface.name; }

class PrefaceLineOfKind : public testing::TestWithParam<Preface> {};

TEST_P(PrefaceLineOfKind, IsTheFirstOne) {
  EXPECT_EQ(PrefaceLine(GetParam().preface, GetParam().boundary, GetParam().kind), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Prefaces, PrefaceLineOfKind, testing::ValuesIn(kPrefaces),
                         [](const testing::TestParamInfo<Preface>& info) { return info.param.name; });

struct Repair {
  const char* name;
  std::string message;
  // The same text as `message` in the rows where nothing may be mended.
  std::string repaired;
  std::string boundary = "b";
};

// Mending stops at the first delimiter that is already right: in OnlyUpToTheFirstDelimiter the
// "-b" after "--b" stays. Where none is right, every one is mended. A boundary's own dashes count
// as part of it: "-=_p" is due as "---=_p", so both "--=_p" and "----=_p" become that. Without an
// empty line the whole message is headers and stays as it is.
const Repair kRepairs[] = {
    {"FirstDelimiterOneDashShort", kHead + "-b\npage\n--b\npicture\n--b--\n",
     kHead + "--b\npage\n--b\npicture\n--b--\n"},
    {"FirstDelimiterOneDashLong", kHead + "---b\npage\n--b--\n", kHead + "--b\npage\n--b--\n"},
    {"OneDashShortWithBlanksAfter", kHead + "intro\n\n-b \t\r\npage\n", kHead + "intro\n\n--b \t\r\npage\n"},
    {"EveryDelimiterOneDashShort", kHead + "-b\npage\n-b\npicture\n-b--\n", kHead + "--b\npage\n--b\npicture\n--b--\n"},
    {"ClosingDelimiterOneDashLong", kHead + "---b--\n", kHead + "--b--\n"},
    {"OnlyUpToTheFirstDelimiter", kHead + "-b\npage\n--b\npicture\n-b\n", kHead + "--b\npage\n--b\npicture\n-b\n"},
    {"CrLfLineEnds", "Content-Type: multipart/related; boundary=b\r\n\r\n-b\r\npage\r\n",
     "Content-Type: multipart/related; boundary=b\r\n\r\n--b\r\npage\r\n"},
    {"LastLineWithoutLineEnd", kHead + "-b", kHead + "--b"},
    {"BoundaryStartingWithDashes", kHead + "--=_p\npage\n----=_p\n", kHead + "---=_p\npage\n---=_p\n", "-=_p"},
    {"HeadersLeftAlone", "-b\n" + kHead + "-b\n", "-b\n" + kHead + "--b\n"},
    {"NoEndOfHeaders", "Content-Type: multipart/related; boundary=b\n-b\n",
     "Content-Type: multipart/related; boundary=b\n-b\n"},
    {"WithoutDashesLeftAlone", kHead + "b\npage\n", kHead + "b\npage\n"},
    {"TwoDashesLongLeftAlone", kHead + "----b\npage\n", kHead + "----b\npage\n"},
    {"OtherLetterCaseLeftAlone", kHead + "--B\n-B\npage\n", kHead + "--B\n-B\npage\n"},
};

void PrintTo(const Repair& repair, std::ostream* out) { *out << repair.name; }

class DelimiterRepair : public testing::TestWithParam<Repair> {};

// Whole messages are compared, so a changed line end, trailing blank or line of content fails the
// test too.
TEST_P(DelimiterRepair, WritesTheDelimiterAsItWasMeant) {
  EXPECT_EQ(WithDelimitersRepaired(GetParam().message, GetParam().boundary), GetParam().repaired);
}

INSTANTIATE_TEST_SUITE_P(Messages, DelimiterRepair, testing::ValuesIn(kRepairs),
                         [](const testing::TestParamInfo<Repair>& info) { return info.param.name; });

}  // namespace
