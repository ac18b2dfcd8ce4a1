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
