// A part's transfer encoding undone, and its bytes kept for as long as they are held.

#include <thread>

#include "ArchiveOpening.h"
#include "TransferEncoding.h"

namespace {

// Writes a small archive around one encoded part and checks that reading it gives the decoded
// bytes, both directly and on another thread after the archive is gone. A second table checks the
// way back, from a line and column of decoded text to the place in the written text. The last
// tests cover what counts as junk in base64 and which transfer encodings are reported as unknown.
// The parts are reached through an archive the fixture holds, so content must be taken before that
// archive is let go.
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
    // The line feed added after the written text belongs to the delimiter that follows, so it is
    // not expected in the decoded bytes. The relative location "p" is looked up under the base
    // thismessage:/.
    const WebArchive& archive =
        OpenText(Related("",
                         "--b\nContent-Type: text/html\n\npage\n"
                         "--b\nContent-Type: application/x-test\nContent-Location: p\nContent-Transfer-Encoding: " +
                             std::string(GetParam().name) + "\n\n" + GetParam().written + "\n"));
    const ArchivePart* part = archive.FindByLocation("thismessage:/p");
    // A throw, because GoogleTest's ASSERT macros need a function returning void; the framework
    // reports the exception as a failure.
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
  // Taken while the archive still lives, since the part is not to be used after the reset; from
  // here on the bytes are held by this reference alone.
  g_autoptr(GBytes) content = archive_->Content(part);
  archive_.reset();
  std::string read;
  std::thread reader([&] {
    gsize size = 0;
    const char* data = static_cast<const char*>(g_bytes_get_data(content, &size));
    // GLib gives a null pointer for empty bytes, and a string must not be assigned from null.
    read.assign(data ? data : "", size);
  });
  // The thread writes to a local of this test, so it must end before the value is compared and
  // before the locals go.
  reader.join();
  EXPECT_EQ(read, GetParam().decoded);
}

// The base64 breaks its lines between groups: "aGVs" is "hel", "bG8gd29y" is "lo wor", "bGQ=" is
// "ld". The binary value is built with its length, 9, because a plain literal would end at the
// NUL. An unknown encoding is expected to leave the bytes as written.
INSTANTIATE_TEST_SUITE_P(
    Encodings, TransferEncoding,
    testing::Values(Encoding{"base64", "aGVs\nbG8gd29y\nbGQ=", "hello world"},
                    Encoding{"quoted-printable", "caf=C3=A9 =\nau lait=3D", "caf\xC3\xA9 au lait="},
                    Encoding{"7bit", "plain text", "plain text"}, Encoding{"8bit", "caf\xC3\xA9", "caf\xC3\xA9"},
                    Encoding{"binary", std::string("bin\0ary\r\n", 9), std::string("bin\0ary\r\n", 9)},
                    Encoding{"x-unheard-of", "kept as it is", "kept as it is"}),
    [](const testing::TestParamInfo<Encoding>& info) {
      std::string name;
      // GoogleTest allows letters, digits and underscores in a test name, so "quoted-printable"
      // becomes "quoted_printable".
      for (char c : std::string(info.param.name)) name += g_ascii_isalnum(c) ? c : '_';
      return name;
    });

// Where a place of the decoded text stands in the written one, as a finding in an archive's
// page is placed in the archive's own lines and columns.
struct Places {
  const char* name;
  GMimeContentEncoding encoding;
  std::string written;
  // Lines and columns count from 1; column 0 asks for the line as a whole and is answered with
  // column 0.
  std::vector<std::pair<TextPlace, TextPlace>> places;  // decoded, and where it is written
};

void PrintTo(const Places& places, std::ostream* out) { *out << places.name; }

class DecodedPlaces : public testing::TestWithParam<Places> {};

TEST_P(DecodedPlaces, AreWhereTheWrittenTextGivesThem) {
  g_autoptr(GBytes) written = g_bytes_new(GetParam().written.data(), GetParam().written.size());
  const WrittenPlaces places(written, GetParam().encoding);
  for (const auto& [decoded, expected] : GetParam().places) {
    const TextPlace found = places.Of(decoded.line, decoded.column);
    EXPECT_EQ(found.line, expected.line) << decoded.line << ":" << decoded.column;
    EXPECT_EQ(found.column, expected.column) << decoded.line << ":" << decoded.column;
  }
}

using P = std::pair<TextPlace, TextPlace>;

INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodedPlaces,
    testing::Values(
        Places{"Unencoded", GMIME_CONTENT_ENCODING_8BIT, "a\nbc\n", {P{{2, 2}, {2, 2}}, P{{1, 0}, {1, 0}}}},
        Places{"SoftLineBreaks",
               GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE,
               "a=\nb\nc=\nd=\ne\nf",
               {P{{1, 1}, {1, 1}}, P{{1, 2}, {2, 1}}, P{{2, 1}, {3, 1}}, P{{2, 3}, {5, 1}}, P{{3, 1}, {6, 1}},
                P{{2, 0}, {3, 0}}}},
        Places{"ADeepReferenceOnALaterWrittenLine",
               GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE,
               "<p>aaaa =\n<img src=3D\"x.png\">",
               {P{{1, 9}, {2, 1}}, P{{1, 19}, {2, 13}}}},
        Places{"Escapes",
               GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE,
               "caf=C3=A9 x=3D\n",
               {P{{1, 4}, {1, 4}}, P{{1, 5}, {1, 10}}, P{{1, 7}, {1, 12}}}},
        Places{"SoftLineBreaksWithCrLf",
               GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE,
               "a=\r\nb\r\nc=\r\nd\r\ne",
               {P{{2, 1}, {3, 1}}, P{{2, 2}, {4, 1}}, P{{3, 1}, {5, 1}}}},
        Places{"EncodedLineBreaks",
               GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE,
               "x=0Ay=0D=0A\nz",
               {P{{2, 1}, {1, 5}}, P{{4, 1}, {2, 1}}}},
        Places{"PastTheLastLineIsTheLast", GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE, "a=\nb\nc", {P{{9, 1}, {3, 1}}}},
        Places{"Base64HasNoPlacesOfItsOwn", GMIME_CONTENT_ENCODING_BASE64, "YQpi\nCmMK\n", {P{{2, 5}, {1, 0}}}}),
    [](const testing::TestParamInfo<Places>& info) { return info.param.name; });

// Blanks, line ends and padding are not junk; the "-" of the URL-safe alphabet and a NUL are.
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
  // The order matters: the first seven labels are ones the reader undoes or passes through, and
  // the check below splits the list at index 7. A new known label goes before "x-gzip64", and the
  // 7 grows with it.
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
  // A part with no such header has nothing unknown to name.
  EXPECT_EQ(UnknownTransferEncoding(archive.FindByLocation("thismessage:/bare")->mime), "");
}

}  // namespace
