// Damaged and odd files: each opens to the best of what is in it, or says
// plainly why it cannot, and never crashes or hangs.

#include <unistd.h>

#include "ArchiveOpening.h"

namespace {

// Builds broken or oversized archive text, writes it to a temporary folder, opens it with
// WebArchive::Open and checks the error, the root, the picture or the repairs told. Most cases are
// rows of tables that feed parameterized tests; a few that need the file system to misbehave stand
// alone at the end. The rows are put together from three shared pieces, a header, a page and a
// picture, which use the same boundary "b". These strings must stay defined above the tables,
// which copy from them while the program starts.
const std::string kHead = "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"\n\n";
const std::string kPage = "--b\nContent-Type: text/html\nContent-Location: http://x.org/\n\n<p>the page</p>\n";
// The content decodes to "hello world".
const std::string kPicture =
    "--b\nContent-Type: image/png\nContent-Location: http://x.org/a.png\nContent-Transfer-Encoding: base64\n\n"
    "aGVsbG8gd29ybGQ=\n";

// A page inside `depth` multiparts, each within the one before; `closed`
// when each is closed by its own closing delimiter.
std::string Nested(size_t depth, bool closed = true) {
  // Built in a loop rather than by recursion, as the depth goes up to half a million. Each round
  // writes the header of a multipart and its first delimiter, so the next header lands inside that
  // part.
  std::string text = "MIME-Version: 1.0\n";
  for (size_t i = 0; i < depth; ++i)
    text +=
        "Content-Type: multipart/related; boundary=\"n" + std::to_string(i) + "\"\n\n--n" + std::to_string(i) + "\n";
  text += "Content-Type: text/html\n\n<p>deep</p>\n";
  // Closes from the innermost outwards. The test comes before the decrement, so the unsigned
  // counter runs from depth - 1 to 0 in the body and does not wrap there.
  for (size_t i = depth; closed && i-- > 0;) text += "--n" + std::to_string(i) + "--\n";
  return text;
}

// Many multiparts side by side, none closed: each ends where its parent's
// next delimiter stands.
std::string SideBySideUnclosed(size_t count) {
  std::string text = kHead;
  for (size_t i = 0; i < count; ++i)
    text += "--b\nContent-Type: multipart/alternative; boundary=\"s" + std::to_string(i) + "\"\n\n--s" +
            std::to_string(i) + "\nContent-Type: text/plain\n\nversion\n";
  // The page comes last, so it is found only if the reader gets past all the unclosed multiparts.
  // Were they counted as nested in each other, 200 of them would be refused, as 80 nested ones
  // are.
  return text + kPage + "--b--\n";
}

struct Damage {
  const char* name;
  std::string fileName;
  std::string content;
  // With any error but None no archive is expected, and the two texts below are not looked at.
  ArchiveError error;
  const char* rootText;     // what the root must hold; null when there must be none
  const char* pictureText;  // what http://x.org/a.png must hold; null when not checked
  const char* detail = "";  // what the error names
};

// Cutting 9 characters off the picture leaves "aGVsbG8g", which is "hello ", so that row asks for
// "hello". In GarbageInsideBase64 the stray characters are skipped and the groups around them
// still join to "<p>ok</p> ". A first delimiter two dashes too long is an error when the page is
// lost with it, and its detail names the line found, "----b"; before a mere picture the archive
// opens, because the page is still there. Several rows open without error and yet have no root.
const Damage kDamages[] = {
    {"TruncatedInsideBase64", "a.mht", kHead + kPage + kPicture.substr(0, kPicture.size() - 9), ArchiveError::None,
     "<p>the page</p>", "hello"},
    {"TruncatedInsidePage", "a.mht", kHead + kPage.substr(0, kPage.size() - 8), ArchiveError::None, "<p>the ", nullptr},
    {"TruncatedInsideHeaders", "a.mht", kHead + "--b\nContent-Type: text/ht", ArchiveError::None, nullptr, nullptr},
    {"MissingCloseDelimiter", "a.mht", kHead + kPage + kPicture, ArchiveError::None, "<p>the page</p>", "hello world"},
    {"UnknownTransferEncoding", "a.mht",
     kHead + "--b\nContent-Type: text/html\nContent-Transfer-Encoding: x-zip9\n\n<p>raw</p>\n--b--\n",
     ArchiveError::None, "<p>raw</p>", nullptr},
    {"GarbageInsideBase64", "a.mht",
     kHead + "--b\nContent-Type: text/html\nContent-Transfer-Encoding: base64\n\nPHA+b2s8L3A+!!\n*#~\nIA==\n--b--\n",
     ArchiveError::None, "<p>ok</p> ", nullptr},
    {"NoWebPageButAPicture", "a.mht", kHead + kPicture + "--b--\n", ArchiveError::None, "hello world", "hello world"},
    {"NoWebPageButPlainText", "a.mht",
     kHead + "--b\nContent-Type: application/zip\n\nPK\n--b\nContent-Type: text/plain\n\nthe notes\n" + kPicture +
         "--b--\n",
     ArchiveError::None, "the notes", "hello world"},
    {"NothingAWebViewShows", "a.mht",
     kHead + "--b\nContent-Type: application/zip\n\nPK\n--b\nContent-Type: font/woff2\n\nwOF2\n--b--\n",
     ArchiveError::None, nullptr, nullptr},
    {"BarePicture", "a.mht",
     "MIME-Version: 1.0\nContent-Type: image/png\nContent-Transfer-Encoding: base64\n\naGVsbG8gd29ybGQ=\n",
     ArchiveError::None, "hello world", nullptr},
    {"FirstDelimiterOneDashShort", "a.mht", kHead + kPage.substr(1) + kPicture + "--b--\n", ArchiveError::None,
     "<p>the page</p>", "hello world"},
    {"FirstDelimiterTwoDashesLong", "a.mht", kHead + "--" + kPage + kPicture + "--b--\n", ArchiveError::WrongDelimiter,
     nullptr, nullptr, "----b"},
    {"WrongDelimiterBeforeAPictureWhenThePageIsThere", "a.mht",
     kHead + "----b\nContent-Type: image/png\n\nlost\n" + kPage + kPicture + "--b--\n", ArchiveError::None,
     "<p>the page</p>", "hello world"},
    // A current browser shows such an archive's page; its delimiters say where its parts are.
    {"BoundaryParameterNamesAnother", "a.mht",
     "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"----=_NextPart_000\"\n\n"
     "------=_NextPart_001\r\nContent-Type: text/html\r\nContent-Location: http://x.org/\r\n\r\n<p>the page</p>\r\n"
     "------=_NextPart_001\r\nContent-Type: image/png\r\nContent-Location: http://x.org/a.png\r\n"
     "Content-Transfer-Encoding: base64\r\n\r\naGVsbG8gd29ybGQ=\r\n------=_NextPart_001--\r\n",
     ArchiveError::None, "<p>the page</p>", "hello world"},
    {"DashedLinesInThePrefaceOnly", "a.mht", kHead + "--x\nnot a header\n--x\n", ArchiveError::None, nullptr, nullptr},
    {"NoBoundaryParameter", "a.mht", "MIME-Version: 1.0\nContent-Type: multipart/related\n\n" + kPage + "--b--\n",
     ArchiveError::None, nullptr, nullptr},
    {"HeadersOnly", "a.mht", kHead, ArchiveError::None, nullptr, nullptr},
    {"EmptyFile", "a.mht", "", ArchiveError::Empty, nullptr, nullptr},
    {"PlainHtmlNamedMht", "a.mht", "\n<!DOCTYPE html>\n<html><body>plain</body></html>\n", ArchiveError::None,
     "<html><body>plain</body></html>", nullptr},
    {"NeitherMimeNorHtml", "a.mht", std::string("\x00\x01\x02 binary \xff", 13), ArchiveError::NotAnArchive, nullptr,
     nullptr},
    {"HundredKilobyteHeaderLine", "a.mht", "X-Note: " + std::string(100 * 1024, 'n') + "\n" + kHead + kPage + "--b--\n",
     ArchiveError::None, "<p>the page</p>", nullptr},
    {"HundredKilobytePartHeader", "a.mht",
     kHead + "--b\nX-Note: " + std::string(100 * 1024, 'n') + "\nContent-Type: text/html\n\n<p>long</p>\n--b--\n",
     ArchiveError::None, "<p>long</p>", nullptr},
    {"ByteOrderMark", "a.mht",
     "\xEF\xBB\xBF"
     "Content-Type: multipart/related; boundary=\"b\"\n\n" +
         kPage + "--b--\n",
     ArchiveError::None, "<p>the page</p>", nullptr},
    {"NestedAsDeepAsAnArchiveMay", "a.mht", Nested(kDeepestNesting), ArchiveError::None, "<p>deep</p>", nullptr},
    {"NestedTooDeep", "a.mht", Nested(kDeepestNesting + 1), ArchiveError::TooDeep, nullptr, nullptr},
    {"NestedTooDeepAndNeverClosed", "a.mht", Nested(80, false), ArchiveError::TooDeep, nullptr, nullptr},
    {"ManyUnclosedMultipartsSideBySide", "a.mht", SideBySideUnclosed(200), ArchiveError::None, "<p>the page</p>",
     nullptr},
    {"NameWithSpacesPercentAndNonAscii", "\xD0\x9A\xD0\xB8\xD1\x82\xD0\xBE\xD0\xB1 100% to\xCA\xBBliq.mht",
     kHead + kPage + "--b--\n", ArchiveError::None, "<p>the page</p>", nullptr},
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedArchive : public testing::TestWithParam<Damage> {};

TEST_P(DamagedArchive, OpensToWhatIsThere) {
  const Damage& damage = GetParam();
  TempFolder folder;
  WebArchive::Opened opened = WebArchive::Open(folder.Write(damage.fileName, damage.content));
  // Stops the test on a mismatch, since what follows depends on which outcome was expected.
  ASSERT_EQ(opened.error, damage.error);
  if (damage.error != ArchiveError::None) {
    EXPECT_EQ(opened.archive, nullptr);
    // Rows that leave the detail out expect it empty.
    EXPECT_EQ(opened.detail, damage.detail);
    return;
  }
  ASSERT_TRUE(opened.archive);
  const WebArchive& archive = *opened.archive;
  if (damage.rootText) {
    ASSERT_TRUE(archive.Root());
    // Looked for anywhere in the root rather than compared whole, as a cut page keeps a little
    // more than the row asks: "<p>the p" for "<p>the ".
    EXPECT_NE(ContentText(archive, *archive.Root()).find(damage.rootText), std::string::npos)
        << ContentText(archive, *archive.Root());
  } else {
    // An archive that opens may have nothing to show, and then the root is null rather than some
    // unsuitable part.
    EXPECT_EQ(archive.Root(), nullptr);
  }
  if (damage.pictureText) {
    const ArchivePart* picture = archive.FindByLocation("http://x.org/a.png");
    ASSERT_TRUE(picture);
    // Searching backwards from position 0 can match only there, so this tests that the content
    // starts with the text.
    EXPECT_EQ(ContentText(archive, *picture).rfind(damage.pictureText, 0), 0u) << ContentText(archive, *picture);
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedArchive, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// What the reader mends it tells, in the order it reads the archive, and the lines of what it
// read stay those of the file: a mended copy stands for the file from its headers on.
struct Mended {
  const char* name;
  std::string content;
  // In the order the reader tells them; the whole list is compared, so an extra or repeated repair
  // fails too.
  std::vector<Repair::Kind> repairs;
  int pageLine;  // the file's line on which the root's content begins
};

// The text given must have bare line feeds: a CR LF already in it would come out as CR CR LF. That
// is why the rows below put their leading blank lines outside the call.
std::string Crlf(const std::string& lf) {
  std::string text;
  for (char c : lf) text += c == '\n' ? "\r\n" : std::string(1, c);
  return text;
}

using Kind = Repair::Kind;

const Mended kMended[] = {
    {"NothingAsProducersWriteIt", Crlf(kHead + kPage + kPicture + "--b--\n"), {}, 8},
    {"LineFeedsAlone", kHead + kPage + "--b--\n", {Kind::LfLineEnds}, 8},
    {"ByteOrderMark", "\xEF\xBB\xBF" + Crlf(kHead + kPage + "--b--\n"), {Kind::ByteOrderMark}, 8},
    {"BlankLinesFirst", "\r\n\r\n" + Crlf(kHead + kPage + "--b--\n"), {Kind::BlankLinesFirst}, 10},
    {"DelimiterOneDashShortAfterBlankLines",
     "\r\n\r\n" + Crlf(kHead + kPage.substr(1) + "--b--\n"),
     {Kind::BlankLinesFirst, Kind::DelimiterDashes},
     10},
    {"BoundaryParameterNamesAnother",
     "\xEF\xBB\xBF\r\n" +
         Crlf("MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"a\"\n\n" + kPage + "--b--\n"),
     {Kind::ByteOrderMark, Kind::BlankLinesFirst, Kind::DelimiterBoundary},
     9},
    {"NoCloseDelimiter", Crlf(kHead + kPage + kPicture), {Kind::NoCloseDelimiter}, 8},
    {"CutInsideHeaders", Crlf(kHead + kPage + "--b\nContent-Type: ima"), {Kind::NoCloseDelimiter}, 8},
    {"JunkInBase64",
     Crlf(kHead + kPage +
          "--b\nContent-Type: image/png\nContent-Location: http://x.org/a.png\nContent-Transfer-Encoding: "
          "base64\n\naGVsbG8g!d29ybGQ=\n--b--\n"),
     {Kind::JunkInBase64},
     8},
};

void PrintTo(const Mended& mended, std::ostream* out) { *out << mended.name; }

class MendedArchive : public testing::TestWithParam<Mended> {};

TEST_P(MendedArchive, TellsWhatWasMendedAndKeepsTheFilesLines) {
  TempFolder folder;
  WebArchive::Opened opened = WebArchive::Open(folder.Write("a.mht", GetParam().content));
  ASSERT_TRUE(opened.archive) << opened.detail;
  const WebArchive& archive = *opened.archive;
  std::vector<Kind> told;
  for (const Repair& repair : archive.Repairs()) {
    told.push_back(repair.kind);
    // Junk is told of one part, and the pointer must be that very part of the archive; the other
    // repairs concern the file as a whole and carry null.
    EXPECT_EQ(repair.part, repair.kind == Kind::JunkInBase64 ? archive.FindByLocation("http://x.org/a.png") : nullptr);
  }
  EXPECT_EQ(told, GetParam().repairs);
  ASSERT_TRUE(archive.Root());
  EXPECT_EQ(ContentText(archive, *archive.Root()).rfind("<p>the page</p>", 0), 0u);
  // The line is the file's own, so blank lines skipped before the headers still count.
  EXPECT_EQ(archive.PlacesOf(*archive.Root()).first, GetParam().pageLine);
}

INSTANTIATE_TEST_SUITE_P(Mends, MendedArchive, testing::ValuesIn(kMended),
                         [](const testing::TestParamInfo<Mended>& info) { return info.param.name; });

std::string Repeated(const std::string& text, size_t times) {
  std::string repeated;
  // Reserved at once, as hundreds of thousands of appends would otherwise move the text again and
  // again while it grows.
  repeated.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// An archive of little but what GMime makes an object of, each piece a few bytes long: parsed,
// it would take hundreds of times its size. Each is made only when its test runs.
struct Pieces {
  const char* name;
  // A plain function pointer, so the lambdas in the table must capture nothing; they reach the
  // shared strings and helpers at namespace scope.
  std::string (*make)();
  ArchiveError error;
};

void PrintTo(const Pieces& pieces, std::ostream* out) { *out << pieces.name; }

const Pieces kPieces[] = {
    {"EmptyParts", [] { return kHead + Repeated("--b\n\n", 200000) + "--b--\n"; }, ArchiveError::TooManyPieces},
    {"HeaderLines", [] { return kHead + "--b\n" + Repeated("X: y\n", 500000) + "\n<p>page</p>\n--b--\n"; },
     ArchiveError::TooManyPieces},
    {"Parameters", [] { return kHead + "--b\nContent-Type: text/html" + Repeated(";a=b", 200000) + "\n\nx\n--b--\n"; },
     ArchiveError::TooManyPieces},
    {"OneLongHeader",
     [] { return kHead + "--b\nContent-Location: http://x.org/" + std::string(20 << 20, '\xff') + "\n\nx\n--b--\n"; },
     ArchiveError::TooManyPieces},
    {"PartsInsideAMessagePart",
     [] {
       // The empty parts sit in a message within a part, so counting the outer archive's own parts
       // would find just one.
       return kHead + "--b\nContent-Type: message/rfc822\n\nContent-Type: multipart/mixed; boundary=m\n\n" +
              Repeated("--m\n\n", 200000) + "--m--\n--b--\n";
     },
     ArchiveError::TooManyPieces},
    {"DelimitersOneDashShortThatRepairWouldMake", [] { return kHead + Repeated("-b\n", 1000000) + kPage + "--b--\n"; },
     ArchiveError::TooManyPieces},
    // As a real archive stands beside these: ten thousand small pictures and their page.
    {"TenThousandSmallPictures",
     [] {
       // Must stay within the limit: 10001 parts with ordinary headers, which a limit set too low
       // would refuse.
       std::string archive = kHead + kPage;
       for (int i = 0; i < 10000; ++i)
         archive += "--b\nContent-Type: image/gif\nContent-Location: http://x.org/i" + std::to_string(i) +
                    ".gif\nContent-Transfer-Encoding: base64\n\nR0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=\n";
       return archive + "--b--\n";
     },
     ArchiveError::None},
};

class ArchiveOfPieces : public testing::TestWithParam<Pieces> {};

TEST_P(ArchiveOfPieces, IsRefusedUnparsedWhenTheyWouldCostTooMuch) {
  TempFolder folder;
  WebArchive::Opened opened = WebArchive::Open(folder.Write("a.mht", GetParam().make()));
  EXPECT_EQ(opened.error, GetParam().error);
  if (GetParam().error == ArchiveError::None) {
    ASSERT_TRUE(opened.archive);
    // The page and its ten thousand pictures; the lookup of the last one shows that the end of the
    // archive was read too.
    EXPECT_EQ(opened.archive->Parts().size(), 10001u);
    EXPECT_TRUE(opened.archive->FindByLocation("http://x.org/i9999.gif"));
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArchiveOfPieces, testing::ValuesIn(kPieces),
                         [](const testing::TestParamInfo<Pieces>& info) { return info.param.name; });

TEST(DamagedArchiveFile, HalfAMillionNestedMultipartsAreRefusedUnparsed) {
  TempFolder folder;
  // Closed properly and far past the limit, so depth alone is the reason for the refusal. Code
  // that went one call deeper for each level could run out of stack here.
  WebArchive::Opened opened = WebArchive::Open(folder.Write("deep.mht", Nested(500000)));
  EXPECT_EQ(opened.error, ArchiveError::TooDeep);
}

TEST(DamagedArchiveFile, FolderOrMissingFileCannotBeRead) {
  TempFolder folder;
  // Writing a file inside it makes "book.mht" a folder. On Linux a folder can be opened for
  // reading and fails only when read, while the missing file fails at the opening, so the two
  // paths try different failures.
  folder.Write("book.mht/inside", "x");
  for (const std::string& path : {folder.Path() + "/book.mht", folder.Path() + "/missing.mht"}) {
    WebArchive::Opened opened = WebArchive::Open(path);
    EXPECT_EQ(opened.error, ArchiveError::CannotRead) << path;
    EXPECT_FALSE(opened.detail.empty()) << "the system's reason is kept for the message";
  }
}

// The medium changes under an open archive: the file shrinks to nothing, or another archive
// is written over it. Its parts are read all the same, as they were when it was opened; a
// mapped file would kill the reader here with SIGBUS.
TEST(DamagedArchiveFile, PartsAreReadAsOpenedAfterTheFileIsTruncatedOrRewritten) {
  const std::string archiveText = kHead + kPage + kPicture + "--b--\n";
  // The first replacement is empty, so the file stays at no bytes; the second is a valid archive
  // without the picture, which would show if parts were read from the file again.
  for (const std::string& replacement : {std::string(), kHead + "--b\nContent-Type: text/html\n\nother\n--b--\n"}) {
    TempFolder folder;
    const std::string path = folder.Write("a.mht", archiveText);
    WebArchive::Opened opened = WebArchive::Open(path);
    ASSERT_TRUE(opened.archive);
    // Shrinks the very file that was opened. Deleting it and making a new one would not do, since
    // the old data would live on for whoever still held it open.
    ASSERT_EQ(truncate(path.c_str(), 0), 0);
    folder.Write("a.mht", replacement);
    const ArchivePart* picture = opened.archive->FindByLocation("http://x.org/a.png");
    ASSERT_TRUE(picture);
    // Asked for after the change, so the bytes cannot have been decoded by an earlier call of this
    // test.
    EXPECT_EQ(ContentText(*opened.archive, *picture), "hello world");
    ASSERT_TRUE(opened.archive->Root());
    EXPECT_NE(ContentText(*opened.archive, *opened.archive->Root()).find("<p>the page</p>"), std::string::npos);
  }
}

}  // namespace
