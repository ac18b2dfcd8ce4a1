// Archives as each kind of producer writes them, read with CR LF line endings
// and again with bare LF ones.

#include "ArchiveOpening.h"
#include "Samples.h"
#include "UrlKey.h"

namespace {

// Opens sample archives in the styles of several producers and checks that the right part is the
// root, that references written in its pages lead to the right parts, and that pictures come back
// byte for byte. Each test runs twice, with the sample's CR LF line ends and with bare line feeds.
// The fixture opens the sample and resolves references against the location of the part they stand
// in. The last two tests run all the samples again, to compare a damaged copy with the intact one
// and to see which repairs are told.
enum class LineEnds { CrLf, Lf };
void PrintTo(LineEnds ends, std::ostream* out) { *out << (ends == LineEnds::CrLf ? "CR LF" : "LF"); }

class ProducerArchive : public ArchiveFileTest, public testing::WithParamInterface<LineEnds> {
 protected:
  const WebArchive& OpenSample(const std::string& crlfText) {
    // The samples come with CR LF, and the other run converts the whole text, headers and contents
    // alike.
    return OpenText(GetParam() == LineEnds::CrLf ? crlfText : WithLf(crlfText));
  }

  // The part a page's reference leads to, resolved the way the web view
  // resolves it against the page.
  const ArchivePart* Referenced(const WebArchive& archive, const ArchivePart& page, const std::string& reference) {
    // The page may be any part that refers to others: the tests below pass a style sheet and a
    // frame as well as the root.
    return archive.FindByLocation(ResolveUrl(page.location, reference));
  }

  // Binary bytes that base64 must bring back exactly.
  const std::string logo_ = std::string("\x89PNG\r\n\x1a\n-logo-\0\xff", 16);
  const std::string banner_ = "banner-bytes\x01\x02";
  const std::string photo_ = "photo-bytes\xfe";
  const std::string tile_ = "tile-bytes";
};

TEST_P(ProducerArchive, WordProcessorSingleFilePage) {
  const WebArchive& archive = OpenSample(WordSinglePage({logo_}));
  const ArchivePart* root = archive.Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->location, "file:///C:/5F3C2B10/Mundarija.htm");
  EXPECT_EQ(root->charset, "windows-1251");

  std::string html = ContentText(archive, *root);
  // These are windows-1251 bytes: reading a part undoes its transfer encoding but not its charset,
  // which is reported separately in the part.
  EXPECT_NE(html.find("<p class=MsoNormal id=text>\xCF\xF0\xE8\xE2\xE5\xF2, \xEA\xED\xE8\xE3\xE0!</p>"),
            std::string::npos)
      << "soft line breaks must join the text: " << html;
  EXPECT_NE(html.find("src=\"Mundarija_files/image001.png\""), std::string::npos) << html;

  const ArchivePart* image = Referenced(archive, *root, "Mundarija_files/image001.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->mimeType, "image/png");
  EXPECT_EQ(ContentText(archive, *image), logo_);
}

TEST_P(ProducerArchive, LegacyBrowserWebArchive) {
  const WebArchive& archive = OpenSample(LegacyBrowserArchive({logo_, banner_, photo_, tile_}));
  const ArchivePart* root = archive.Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->location, "http://example.com/news/index.html");

  struct Reference {
    const char* written;
    std::string expected;
  } references[] = {{"logo.png", logo_},
                    {"/img/banner.png", banner_},
                    {"http://example.com/news/photo.png", photo_},
                    {"HTTP://EXAMPLE.COM:80/news/./photo.png#top", photo_}};
  for (const Reference& reference : references) {
    const ArchivePart* part = Referenced(archive, *root, reference.written);
    ASSERT_TRUE(part) << reference.written;
    EXPECT_EQ(ContentText(archive, *part), reference.expected) << reference.written;
  }

  const ArchivePart* sheet = Referenced(archive, *root, "../css/site.css");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->mimeType, "text/css");
  const ArchivePart* tile = Referenced(archive, *sheet, "../img/tile.png");
  ASSERT_TRUE(tile) << "a style sheet's references are relative to the sheet";
  EXPECT_EQ(ContentText(archive, *tile), tile_);
}

TEST_P(ProducerArchive, ModernBrowserSingleFilePage) {
  const WebArchive& archive = OpenSample(ModernBrowserPage({logo_}));
  const ArchivePart* root = archive.Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->location, "https://example.org/article");
  // The id is kept bare, without the angle brackets a Content-ID header puts around it.
  EXPECT_EQ(root->contentId, "frame-4A1B@mhtml.blink");

  std::string html = ContentText(archive, *root);
  // The reader leaves cid: references in the page as written; they are resolved when the part is
  // asked for by that address.
  EXPECT_NE(html.find("src=\"cid:frame-9E3F@mhtml.blink\""), std::string::npos) << html;

  const ArchivePart* sheet = archive.FindByLocation("cid:css-7C2D@mhtml.blink");
  ASSERT_TRUE(sheet) << "a part named cid: in its Content-Location is found by that cid";
  EXPECT_EQ(sheet->mimeType, "text/css");

  const ArchivePart* frame = archive.FindByLocation("cid:frame-9E3F@mhtml.blink");
  ASSERT_TRUE(frame);
  EXPECT_NE(ContentText(archive, *frame).find("background-color: rgb(0, 128, 0);"), std::string::npos);
  EXPECT_EQ(archive.FindByLocation("about:blank"), nullptr) << "about:blank belongs to the web view";

  const ArchivePart* picture = Referenced(archive, *root, "https://example.org/media/pic.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(ContentText(archive, *picture), logo_);
}

TEST_P(ProducerArchive, MailClientMessageWithPicture) {
  const WebArchive& archive = OpenSample(MailWithPicture({photo_}));
  const ArchivePart* root = archive.Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->mimeType, "text/html");
  EXPECT_EQ(root->location, "thismessage:/") << "a root without a location is named by the archive base";
  // The plain text version is an alternative to the page, so it is not listed among the parts at
  // all.
  for (const ArchivePart& part : archive.Parts()) EXPECT_NE(part.mimeType, "text/plain");

  // The "@" may be percent-encoded in a cid: address, and both spellings must find the same part.
  for (const char* written : {"cid:part1.Xy7@example.com", "cid:part1.Xy7%40example.com"}) {
    const ArchivePart* picture = archive.FindByLocation(written);
    ASSERT_TRUE(picture) << written;
    EXPECT_EQ(ContentText(archive, *picture), photo_);
  }
}

TEST_P(ProducerArchive, FoldedNamesAreReadWhole) {
  const WebArchive& archive = OpenSample(FoldedHeadersPage({logo_, photo_}));
  const ArchivePart* root = archive.Root();
  ASSERT_TRUE(root);
  // The header is broken inside this path, so the fold has to vanish without leaving a blank in
  // the address.
  EXPECT_EQ(root->location, "http://kutubxona.example.invalid/adabiyot/mumtoz/alisher-navoiy/xamsa-haqida.html");

  const ArchivePart* relative = Referenced(archive, *root, "rasmlar/muqova-katta-nusxasi.png");
  ASSERT_TRUE(relative);
  EXPECT_EQ(ContentText(archive, *relative), logo_);
  const ArchivePart* byId = archive.FindByLocation("cid:rasm-2.1709712000000@pochta.example.invalid");
  ASSERT_TRUE(byId);
  EXPECT_EQ(ContentText(archive, *byId), photo_);
}

TEST_P(ProducerArchive, LegacyBrowserFramedPageShowsThePageNotItsFrame) {
  const WebArchive& archive = OpenSample(LegacyBrowserFramedPage({logo_}));
  const ArchivePart* root = archive.Root();
  ASSERT_TRUE(root);
  // In a multipart/alternative the last version is normally the preferred one. Here the last is a
  // frame of the page, so going by that rule would show the menu instead of the frameset.
  EXPECT_EQ(root->location, "http://example.invalid/kitob/index.html");
  EXPECT_NE(ContentText(archive, *root).find("<FRAMESET"), std::string::npos);

  const ArchivePart* first = Referenced(archive, *root, "menu.html");
  ASSERT_TRUE(first) << "the frame beside the page in the alternative is the page's own";
  const ArchivePart* second = Referenced(archive, *root, "main.html");
  ASSERT_TRUE(second);
  EXPECT_NE(ContentText(archive, *second).find("rgb(0, 128, 0)"), std::string::npos);
  // Resolved against the frame that shows it, not against the root.
  const ArchivePart* picture = Referenced(archive, *first, "rasm.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(ContentText(archive, *picture), logo_);
}

TEST_P(ProducerArchive, PictureAloneIsTheRoot) {
  const WebArchive& archive = OpenSample(PictureOnlyArchive({logo_}));
  const ArchivePart* root = archive.Root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->location, "http://example.invalid/rasmlar/xarita.png");
  EXPECT_EQ(root->mimeType, "image/png");
  EXPECT_EQ(ContentText(archive, *root), logo_);
}

// What the reader makes of an archive, part by part, the root marked.
std::vector<std::string> Reading(const WebArchive& archive) {
  // Everything is copied into strings, so a reading can still be compared after the fixture has
  // opened another archive. The mark and the order of the list make a changed root or changed
  // order show as a difference.
  std::vector<std::string> parts;
  for (const ArchivePart& part : archive.Parts())
    parts.push_back((&part == archive.Root() ? "root " : "") + part.mimeType + " " + part.location + " " +
                    part.contentId + " " + ContentText(archive, part));
  return parts;
}

TEST_P(ProducerArchive, FirstDelimiterOneDashShortLosesNothing) {
  // As many as the most demanding sample takes; all are handed the same four, and those needing
  // fewer use the first ones.
  const std::vector<std::string> images = {logo_, banner_, photo_, tile_};
  for (auto write : {WordSinglePage, LegacyBrowserArchive, ModernBrowserPage, MailWithPicture, FoldedHeadersPage,
                     LegacyBrowserFramedPage, PictureOnlyArchive}) {
    std::string intact = write(images);
    std::vector<std::string> expected = Reading(OpenSample(intact));
    std::string damaged = WithFirstDelimiterOneDashShort(intact);
    // Without a real change to the text the comparison below would pass while testing nothing.
    ASSERT_NE(damaged, intact);
    EXPECT_EQ(Reading(OpenSample(damaged)), expected) << damaged.substr(0, 600);
  }
}

// As the producers write them, nothing is mended but, where a tool left them so, line ends.
TEST_P(ProducerArchive, TellNoRepairButTheirLineEnds) {
  const std::vector<std::string> images = {logo_, banner_, photo_, tile_};
  // However many lines end in a bare line feed, the repair is told once for the archive.
  const std::vector<Repair::Kind> expected =
      GetParam() == LineEnds::Lf ? std::vector<Repair::Kind>{Repair::Kind::LfLineEnds} : std::vector<Repair::Kind>{};
  for (auto write : {WordSinglePage, LegacyBrowserArchive, ModernBrowserPage, MailWithPicture, FoldedHeadersPage,
                     LegacyBrowserFramedPage, PictureOnlyArchive}) {
    std::vector<Repair::Kind> told;
    for (const Repair& repair : OpenSample(write(images)).Repairs()) told.push_back(repair.kind);
    EXPECT_EQ(told, expected) << write(images).substr(0, 300);
  }
}

INSTANTIATE_TEST_SUITE_P(LineEndings, ProducerArchive, testing::Values(LineEnds::CrLf, LineEnds::Lf),
                         [](const testing::TestParamInfo<LineEnds>& info) {
                           // Spelled without the blank that PrintTo writes, since GoogleTest does
                           // not take one in a test name.
                           return info.param == LineEnds::CrLf ? "CrLf" : "Lf";
                         });

}  // namespace
