// A part's transfer encoding undone, and its bytes kept for as long as they are held.

#include <thread>

#include "ArchiveOpening.h"
#include "TransferEncoding.h"

namespace {

struct Encoding {
  const char* name;
  std::string written;
  std::string decoded;
};

void PrintTo(const Encoding& encoding, std::ostream* out) { *out << encoding.name; }

class TransferEncoding : public ArchiveFileTest, public testing::WithParamInterface<Encoding> {
 protected:
  // The part "p", written in the encoding under test.
  const ArchivePart& OpenEncodedPart() {
    const WebArchive& archive =
        OpenText(Related("",
                         "--b\nContent-Type: text/html\n\npage\n"
                         "--b\nContent-Type: application/x-test\nContent-Location: p\nContent-Transfer-Encoding: " +
                             std::string(GetParam().name) + "\n\n" + GetParam().written + "\n"));
    const ArchivePart* part = archive.FindByLocation("thismessage:/p");
    if (!part) throw std::runtime_error("the part is not found");
    return *part;
  }
};

TEST_P(TransferEncoding, IsUndoneWhenThePartIsRead) {
  const ArchivePart& part = OpenEncodedPart();
  EXPECT_EQ(ContentText(*archive_, part), GetParam().decoded);
}

// As the web view reads a part: on another thread, perhaps after the archive has been let go
// (an archive changed on disk is opened afresh while the old one's pictures are still read).
TEST_P(TransferEncoding, StaysReadableOnAnotherThreadOnceTheArchiveIsGone) {
  const ArchivePart& part = OpenEncodedPart();
  g_autoptr(GBytes) content = archive_->Content(part);
  archive_.reset();
  std::string read;
  std::thread reader([&] {
    gsize size = 0;
    const char* data = static_cast<const char*>(g_bytes_get_data(content, &size));
    read.assign(data ? data : "", size);
  });
  reader.join();
  EXPECT_EQ(read, GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, TransferEncoding,
    testing::Values(Encoding{"base64", "aGVs\nbG8gd29y\nbGQ=", "hello world"},
                    Encoding{"quoted-printable", "caf=C3=A9 =\nau lait=3D", "caf\xC3\xA9 au lait="},
                    Encoding{"7bit", "plain text", "plain text"}, Encoding{"8bit", "caf\xC3\xA9", "caf\xC3\xA9"},
                    Encoding{"binary", std::string("bin\0ary\r\n", 9), std::string("bin\0ary\r\n", 9)},
                    Encoding{"x-unheard-of", "kept as it is", "kept as it is"}),
    [](const testing::TestParamInfo<Encoding>& info) {
      std::string name;
      for (char c : std::string(info.param.name)) name += g_ascii_isalnum(c) ? c : '_';
      return name;
    });

// Where each decoded line begins in the written text, as a finding in an archive's page is
// placed in the archive's own lines.
struct Lines {
  const char* name;
  GMimeContentEncoding encoding;
  std::string written;
  std::vector<int> begins;  // of decoded lines 1, 2, ...: the written line each begins on
};

void PrintTo(const Lines& lines, std::ostream* out) { *out << lines.name; }

class DecodedLines : public testing::TestWithParam<Lines> {};

TEST_P(DecodedLines, BeginOnTheWrittenLineThatGivesTheirFirstByte) {
  g_autoptr(GBytes) written = g_bytes_new(GetParam().written.data(), GetParam().written.size());
  const WrittenLines lines(written, GetParam().encoding);
  for (size_t i = 0; i < GetParam().begins.size(); ++i)
    EXPECT_EQ(lines.Of(int(i) + 1), GetParam().begins[i]) << "decoded line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodedLines,
    testing::Values(
        Lines{"Unencoded", GMIME_CONTENT_ENCODING_8BIT, "a\nb\nc\n", {1, 2, 3, 4}},
        Lines{"SoftLineBreaks", GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE, "a=\nb\nc=\nd=\ne\nf", {1, 3, 6}},
        Lines{"SoftLineBreaksWithCrLf", GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE, "a=\r\nb\r\nc=\r\nd\r\ne", {1, 3, 5}},
        Lines{"EncodedLineFeeds", GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE, "x=0Ay=0D=0A\nz", {1, 1, 1, 2}},
        Lines{"EmptyLinesAndABreakBeforeText", GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE, "a\n\n=\nb", {1, 2, 4}},
        Lines{"PastTheLastLineIsTheLast", GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE, "a=\nb\nc", {1, 3, 3, 3}},
        Lines{"Base64HasNoLinesOfItsOwn", GMIME_CONTENT_ENCODING_BASE64, "YQpi\nCmMK\n", {1, 1, 1}}),
    [](const testing::TestParamInfo<Lines>& info) { return info.param.name; });

TEST(Base64Junk, IsWhatIsNeitherOfItsAlphabetNorBlank) {
  for (const auto& [written, junk] : std::vector<std::pair<std::string, bool>>{{"aGVs bG8=\r\n\tIA==", false},
                                                                               {"aGVs!bG8=", true},
                                                                               {"aGVs\nbG8-", true},
                                                                               {std::string("aG\0Vs", 5), true},
                                                                               {"", false}}) {
    g_autoptr(GBytes) bytes = g_bytes_new(written.data(), written.size());
    EXPECT_EQ(HasJunkForBase64(bytes), junk) << written;
  }
}

// What the reader leaves as it stands, the check names: a picture so labelled shows broken.
TEST_F(ArchiveFileTest, AnEncodingTheReaderDoesNotUndoIsNamed) {
  std::string parts = "--b\nContent-Type: text/html\n\npage\n";
  const char* labels[] = {"base64", " BASE64 ",   "quoted-printable", "7bit",   "8bit",
                          "binary", "x-uuencode", "x-gzip64",         "base-64"};
  for (size_t i = 0; i < std::size(labels); ++i)
    parts += "--b\nContent-Location: p" + std::to_string(i) + "\nContent-Transfer-Encoding: " + labels[i] + "\n\nx\n";
  const WebArchive& archive = OpenText(Related("", parts + "--b\nContent-Location: bare\n\nx\n"));
  for (size_t i = 0; i < std::size(labels); ++i) {
    const ArchivePart* part = archive.FindByLocation("thismessage:/p" + std::to_string(i));
    ASSERT_TRUE(part) << labels[i];
    EXPECT_EQ(UnknownTransferEncoding(part->mime), i < 7 ? "" : labels[i]) << labels[i];
  }
  EXPECT_EQ(UnknownTransferEncoding(archive.FindByLocation("thismessage:/bare")->mime), "");
}

}  // namespace
