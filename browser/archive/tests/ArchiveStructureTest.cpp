// How the reader picks the root, names parts and decodes them.

#include <thread>

#include "ArchiveOpening.h"

namespace {

using namespace std::string_literals;

// Inside this namespace the name hides the function of the same signature in ArchiveOpening.h.
// `body` has to end with a line feed, or the closing "--b--" would not start a line and would not
// be a delimiter.
std::string Related(const std::string& parameters, const std::string& body) {
  return "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=\"b\"" + parameters + "\n\n" + body + "--b--\n";
}

class ArchiveStructure : public ArchiveFileTest {};

// Both parts are web pages, so taking the first page instead of heeding the parameter would give
// "first".
TEST_F(ArchiveStructure, StartParameterNamesTheRoot) {
  const WebArchive& archive = OpenText(Related("; start=\"<main@x>\"",
                                               "--b\nContent-Type: text/html\nContent-ID: <first@x>\n\nfirst\n"
                                               "--b\nContent-Type: text/html\nContent-ID: <main@x>\n\nmain\n"));
  ASSERT_TRUE(archive.Root());
  // No line feed is expected at the end: in MIME the line end before a delimiter belongs to the
  // delimiter, not to the part.
  EXPECT_EQ(ContentText(archive, *archive.Root()), "main");
}

// The start parameter is there but names no part, which has to count the same as having none. The
// picture in front shows that the choice goes by type and not by place alone.
TEST_F(ArchiveStructure, WithoutAStartTheFirstWebPageIsTheRoot) {
  const WebArchive& archive = OpenText(Related("; start=\"<nowhere@x>\"",
                                               "--b\nContent-Type: image/png\nContent-Location: a.png\n\npng\n"
                                               "--b\nContent-Type: text/html\n\nfirst page\n"
                                               "--b\nContent-Type: text/html\n\nsecond page\n"));
  ASSERT_TRUE(archive.Root());
  EXPECT_EQ(ContentText(archive, *archive.Root()), "first page");
}

// The third part repeats the second's Content-ID and its location with the host in capitals. Hosts
// are compared without regard to case, so both names are already taken when it comes.
TEST_F(ArchiveStructure, FirstPartToClaimANameKeepsIt) {
  const WebArchive& archive = OpenText(
      Related("",
              "--b\nContent-Type: text/html\nContent-Location: http://x.org/\n\npage\n"
              "--b\nContent-Type: image/png\nContent-Location: http://x.org/a.png\nContent-ID: <a@x>\n\nfirst\n"
              "--b\nContent-Type: image/png\nContent-Location: http://X.ORG/a.png\nContent-ID: <a@x>\n\nsecond\n"));
  const ArchivePart* byLocation = archive.FindByLocation("http://x.org/a.png");
  const ArchivePart* byId = archive.FindByContentId("a@x");
  ASSERT_TRUE(byLocation && byId);
  EXPECT_EQ(ContentText(archive, *byLocation), "first");
  EXPECT_EQ(ContentText(archive, *byId), "first");
}

// Checks a round trip, not a spelling: whatever name the reader makes of an odd header, looking
// that name up must lead back to the very same part.
TEST_F(ArchiveStructure, EveryPartIsFoundByTheNamesItReports) {
  // The element type is spelled out to make each entry a std::string. The one with a raw NUL also
  // needs the s suffix, as a plain literal would be cut at the NUL.
  for (const std::string& written : std::initializer_list<std::string>{
           "Content-ID: <a>b@x>", "Content-ID: a b@x", "Content-ID: <<x@y>>", "Content-ID: <m@n> (comment)",
           "Content-ID: <n\0ul@x>"s, "Content-ID: =?utf-8?q?<n=00ul@x>?=", "Content-Location: cid:p@q>",
           "Content-Location: cid:%3Cr@s%3E", "Content-Location: cid:%3C%3Ct@u%3E%3E", "Content-Location: cid:n%00ul@x",
           "Content-Location: http://ex%3ample.com/img/tile.png", "Content-Location: http://a%40b.org/c.png"}) {
    // Each pass replaces the fixture's archive_, which destroys the previous archive along with
    // its parts. Nothing taken from one pass may be kept for the next.
    const WebArchive& archive = OpenText(Related(
        "", std::string("--b\nContent-Type: text/html\n\np\n--b\nContent-Type: image/png\n") + written + "\n\npng\n"));
    for (const ArchivePart& part : archive.Parts()) {
      if (!part.location.empty()) {
        // Compares addresses, so finding a different part with equal fields would still fail.
        EXPECT_EQ(archive.FindByLocation(part.location), &part) << written;
      }
      if (part.contentId.empty()) continue;
      EXPECT_EQ(archive.FindByContentId(part.contentId), &part) << written;
      // Escapes everything but unreserved characters and "@", so that an id can stand in a URL: "a
      // b@x" is looked up as "cid:a%20b@x". The call reads a C string, so an id holding a NUL
      // would be looked up cut short.
      g_autofree char* escaped = g_uri_escape_string(part.contentId.c_str(), "@", FALSE);
      EXPECT_EQ(archive.FindByLocation(std::string("cid:") + escaped), &part) << written;
    }
  }
}

// Covers three sources of a base: index.html takes the outer multipart's Content-Location,
// in-inner.png the Content-Base of the multipart around it, and own.png its own Content-Base,
// which wins over both.
TEST_F(ArchiveStructure, RelativeLocationsResolveAgainstTheNearestBase) {
  const WebArchive& archive = OpenText(
      "MIME-Version: 1.0\n"
      "Content-Type: multipart/related; boundary=outer\n"
      "Content-Location: http://site.org/book/\n\n"
      "--outer\nContent-Type: text/html\nContent-Location: index.html\n\npage\n"
      "--outer\nContent-Type: multipart/related; boundary=inner\nContent-Base: http://other.org/pics/\n\n"
      "--inner\nContent-Type: image/png\nContent-Location: in-inner.png\n\ninner\n"
      "--inner\nContent-Type: image/png\nContent-Base: http://own.org/\nContent-Location: own.png\n\nown\n"
      "--inner--\n"
      "--outer--\n");
  EXPECT_TRUE(archive.FindByLocation("http://site.org/book/index.html"));
  EXPECT_TRUE(archive.FindByLocation("http://other.org/pics/in-inner.png"));
  EXPECT_TRUE(archive.FindByLocation("http://own.org/own.png"));

  // Opening a second text destroys the first archive, so `archive` must not be used from here on.
  const WebArchive& baseless = OpenText(Related("", "--b\nContent-Type: text/html\nContent-Location: a b.html\n\np\n"));
  // With no base anywhere, names are resolved against "thismessage:/", and the space comes out as
  // %20.
  EXPECT_TRUE(baseless.FindByLocation("thismessage:/a%20b.html"));
}

TEST_F(ArchiveStructure, PartsNamedRelativeToNothingAreFoundFromTheRootsFolder) {
  const WebArchive& archive =
      OpenText(Related("",
                       "--b\nContent-Type: text/html\nContent-Location: file:///C:/Kitob/Bob.htm\n\npage\n"
                       "--b\nContent-Type: image/png\nContent-Location: Bob_files/image001.png\n\npng\n"));
  const ArchivePart* picture = archive.FindByLocation("file:///C:/Kitob/Bob_files/image001.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(ContentText(archive, *picture), "png");
  // An equal ending is not enough: the folder has to be the root's.
  EXPECT_EQ(archive.FindByLocation("file:///C:/Other/Bob_files/image001.png"), nullptr);
}

// Both versions claim the same location. Here the first does not keep the name, unlike two parts
// of a multipart/related: the version left out must not answer for it.
TEST_F(ArchiveStructure, AlternativeTakesTheWebPageNotThePlainText) {
  const WebArchive& archive = OpenText(
      "MIME-Version: 1.0\nContent-Type: multipart/alternative; boundary=a\n\n"
      "--a\nContent-Type: text/plain\nContent-Location: http://x.org/\n\nplain version\n"
      "--a\nContent-Type: text/html\nContent-Location: http://x.org/\n\nhtml version\n"
      "--a--\n");
  ASSERT_TRUE(archive.Root());
  EXPECT_EQ(ContentText(archive, *archive.Root()), "html version");
  const ArchivePart* named = archive.FindByLocation("http://x.org/");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->mimeType, "text/html");
}

// The label is handed on in the letter case it was written in, without its quotes, and the content
// is not converted to match it.
TEST_F(ArchiveStructure, CharsetLabelTravelsWithThePart) {
  const WebArchive& archive =
      OpenText(Related("",
                       "--b\nContent-Type: text/html; charset=\"Windows-1252\"\n\n\xe9t\xe9\n"
                       "--b\nContent-Type: text/css; charset=koi8-r\nContent-Location: s.css\n\nb{}\n"));
  EXPECT_EQ(archive.Root()->charset, "Windows-1252");
  EXPECT_EQ(archive.FindByLocation("thismessage:/s.css")->charset, "koi8-r");
  EXPECT_EQ(ContentText(archive, *archive.Root()), "\xe9t\xe9") << "the bytes stay in their charset";
}

// The photo has no Content-Type, which MIME by default reads as plain text, and the style sheet
// has one that says nothing. Both are typed by their extension, in either letter case.
TEST_F(ArchiveStructure, UnlabelledPartsAreTypedByTheirName) {
  const WebArchive& archive =
      OpenText(Related("",
                       "--b\nContent-Type: text/html\n\np\n"
                       "--b\nContent-Location: pics/photo.JPG\n\nj\n"
                       "--b\nContent-Type: application/octet-stream\nContent-Location: style.css\n\nc\n"));
  EXPECT_EQ(archive.FindByLocation("thismessage:/pics/photo.JPG")->mimeType, "image/jpeg");
  EXPECT_EQ(archive.FindByLocation("thismessage:/style.css")->mimeType, "text/css");
}

// The lookups use exactly the locations written in the headers, so a null result means that such
// names are refused and not merely misspelled.
TEST_F(ArchiveStructure, ScriptAndDataNamesNeverLeadToAPart) {
  const WebArchive& archive =
      OpenText(Related("",
                       "--b\nContent-Type: text/html\n\np\n"
                       "--b\nContent-Type: text/html\nContent-Location: javascript:alert(1)\n\nj\n"
                       "--b\nContent-Type: text/html\nContent-Location: data:text/html,hi\n\nd\n"));
  EXPECT_EQ(archive.FindByLocation("javascript:alert(1)"), nullptr);
  EXPECT_EQ(archive.FindByLocation("data:text/html,hi"), nullptr);
}

// `name` serves twice: as the Content-Transfer-Encoding value in the archive and, made fit for it,
// as the test's name.
struct Encoding {
  const char* name;
  std::string written;
  std::string decoded;
};

void PrintTo(const Encoding& encoding, std::ostream* out) {
  *out << encoding.name;
}

// ArchiveFileTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TransferEncoding : public ArchiveFileTest, public testing::WithParamInterface<Encoding> {
 protected:
  // The part "p", written in the encoding under test.
  const ArchivePart& OpenEncodedPart() {
    // The archive belongs to the fixture's archive_, so the returned part stays valid after this
    // method ends, but only until archive_ is reset or another text is opened.
    const WebArchive& archive =
        OpenText(Related("",
                         "--b\nContent-Type: text/html\n\npage\n"
                         "--b\nContent-Type: application/x-test\nContent-Location: p\nContent-Transfer-Encoding: " +
                             std::string(GetParam().name) + "\n\n" + GetParam().written + "\n"));
    const ArchivePart* part = archive.FindByLocation("thismessage:/p");
    // ASSERT macros return without a value and cannot be used in a function that returns a
    // reference. googletest reports the exception as a failure.
    if (!part) throw std::runtime_error("the part is not found");
    return *part;
  }
};

TEST_P(TransferEncoding, IsUndoneWhenThePartIsRead) {
  const ArchivePart& part = OpenEncodedPart();
  EXPECT_EQ(ContentText(*archive_, part), GetParam().decoded);
}

// As the web view reads a part: on a worker thread, in small reads, perhaps after the archive
// has been let go.
TEST_P(TransferEncoding, IsUndoneByTheStreamOnAnotherThreadOnceTheArchiveIsGone) {
  // `part` refers into the archive, so it is dead after the reset below; the stream has to be made
  // before that and hold by itself all it needs. Reads of three bytes make encoded groups and
  // escapes fall across read borders.
  const ArchivePart& part = OpenEncodedPart();
  g_autoptr(GInputStream) stream = archive_->ContentStream(part);
  archive_.reset();
  std::string read;
  std::thread reader([&] {
    char chunk[3];
    for (gssize n; (n = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, nullptr)) > 0;) read.append(chunk, n);
  });
  // `read` is written by the worker and may only be looked at once the thread has ended.
  reader.join();
  EXPECT_EQ(read, GetParam().decoded);
}

// The base64 text is broken over lines, and in quoted-printable "=\n" is a soft break that
// vanishes while "=3D" gives "=". The binary case passes its length, 9, because of the NUL inside,
// and its own CR LF must survive. An unknown encoding leaves the bytes as they are.
INSTANTIATE_TEST_SUITE_P(
    Encodings, TransferEncoding,
    testing::Values(Encoding{"base64", "aGVs\nbG8gd29y\nbGQ=", "hello world"},
                    Encoding{"quoted-printable", "caf=C3=A9 =\nau lait=3D", "caf\xC3\xA9 au lait="},
                    Encoding{"7bit", "plain text", "plain text"}, Encoding{"8bit", "caf\xC3\xA9", "caf\xC3\xA9"},
                    Encoding{"binary", std::string("bin\0ary\r\n", 9), std::string("bin\0ary\r\n", 9)},
                    Encoding{"x-unheard-of", "kept as it is", "kept as it is"}),
    [](const testing::TestParamInfo<Encoding>& info) {
      // Encoding names hold dashes, which test names may not: "quoted-printable" becomes
      // "quoted_printable".
      std::string name;
      for (char c : std::string(info.param.name)) name += g_ascii_isalnum(c) ? c : '_';
      return name;
    });

// Either sign is enough. An .mht or .mhtml name in any letter case decides whatever the text is,
// even an empty one. Otherwise the headers must say multipart/related, which may follow a byte
// order mark and a blank line; multipart/mixed does not count.
TEST(IsWebArchive, ByNameOrByHeaders) {
  const std::string related = "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n\n--b\n\n<p>\n--b--\n";
  const std::string mixed = "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n--b\n\nx\n--b--\n";
  EXPECT_TRUE(IsWebArchive("a.MHT", "<p>anything</p>"));
  EXPECT_TRUE(IsWebArchive("b.Mhtml", ""));
  EXPECT_TRUE(IsWebArchive("c.html", related));
  EXPECT_TRUE(IsWebArchive("d", "\xEF\xBB\xBF\n" + related));
  EXPECT_FALSE(IsWebArchive("e.html", "<html><body>p</body></html>"));
  EXPECT_FALSE(IsWebArchive("f.eml", mixed));
  EXPECT_FALSE(IsWebArchive("g.html", ""));
}

}  // namespace
