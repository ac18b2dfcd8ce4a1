// What a book file is served as, and whether the view shows it, as the server labels it and
// the check predicts it.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include "FileTypes.h"

namespace {

struct Served {
  const char* name;
  std::string head;
  const char* type;
  bool shown;
};

void PrintTo(const Served& c, std::ostream* out) { *out << c.name; }

class ServedAs : public testing::TestWithParam<Served> {};

TEST_P(ServedAs, ItsTypeAndWhetherTheViewShowsIt) {
  const Served& c = GetParam();
  const std::string type = ServedMimeType(c.name, c.head);
  // By any of the type's names: Debian 12 and 13 name some types differently.
  EXPECT_TRUE(g_content_type_equals(type.c_str(), c.type)) << type << " is not " << c.type;
  EXPECT_EQ(ViewShows(type), c.shown) << type;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ServedAs,
    testing::Values(Served{"/k/File/Bob.html", "<html><p>bob", "text/html", true},
                    // An empty file is of the type its name says, not a type of its own.
                    Served{"/k/File/Bob.html", "", "text/html", true},
                    Served{"/k/File/matn.txt", "bor", "text/plain", true},
                    // A saved letter would be read by the view's own archive loader: it is shown as text.
                    Served{"/k/File/xat.eml", "From: a@b\r\nSubject: salom\r\n\r\nmatn\r\n", "text/plain", true},
                    Served{"/k/File/x.mht", "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=b\r\n\r\n",
                           "text/plain", true},
                    Served{"/k/File/rasm.png", std::string("\x89PNG\r\n\x1a\n", 8), "image/png", true},
                    Served{"/k/File/kitob.pdf", "%PDF-1.4\n", "application/pdf", true},
                    Served{"/k/File/kuy.mp3", "ID3\3", "audio/mpeg", true},
                    // Played within a page, offered to the desktop's program alone.
                    Served{"/k/File/film.avi", std::string("RIFF\x10\0\0\0AVI LIST", 16), "video/x-msvideo", false},
                    Served{"/k/File/hujjat.doc", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8),
                           "application/msword", false},
                    Served{"/k/File/shrift.ttf", std::string("\0\1\0\0\0\x0e", 6), "font/ttf", false},
                    Served{"/k/File/karta.vcf", "BEGIN:VCARD\r\n", "text/vcard", false}),
    [](const testing::TestParamInfo<Served>& info) {
      std::string name = info.param.name + 8;
      for (char& c : name)
        if (!isalnum((unsigned char)c)) c = '_';
      return name + (info.param.head.empty() ? "_empty" : "");
    });

const std::string kWmf("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\0\0\0\0\0\0", 16);
const std::string kEmf = std::string("\x01\0\0\0\x6c\0\0\0", 8) + std::string(32, '\0') + " EMF";
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// What a page's name promises and its bytes hold: the viewer shows a page of ours for what is
// plainly no page, and the view a blank one for the rest of what holds no text.
TEST(NamedAsAPage, HoldsAnotherTypeOnlyWhereGLibIsSure) {
  EXPECT_EQ(HeldInsteadOfAPage("/k/File/rasm.html", kPng), "image/png");
  EXPECT_NE(HeldInsteadOfAPage("/k/File/ornat.htm", std::string("MZ\x90\0\3\0\0\0", 8)), "");
  for (const std::string& page :
       {std::string("<p>bob</p>"), std::string("faqat matn"), std::string(600, '\0'), std::string()})
    EXPECT_EQ(HeldInsteadOfAPage("/k/File/Bob.html", page), "") << page.size();
  EXPECT_EQ(HeldInsteadOfAPage("/k/File/rasm.png", kPng), "") << "not named as a page";
}

TEST(Pictures, BrokenWhereTheEngineHasNothingToDraw) {
  struct Row {
    const char* type;
    std::string head;
    BrokenPicture why;
  };
  const Row rows[] = {
      {"image/png", kPng, BrokenPicture::None},
      {"image/png", "", BrokenPicture::Empty},
      {"text/html", "<html><p>bob", BrokenPicture::Page},
      // A page saved under a picture's name: the engine goes by the bytes.
      {"image/png", "<!DOCTYPE html><html><body>", BrokenPicture::Page},
      {"image/wmf", kWmf, BrokenPicture::Format},
      {"image/emf", kEmf, BrokenPicture::Format},
      {"image/x-emf", "\x01", BrokenPicture::Format},
      // What GLib cannot tell is left to the engine.
      {"image/png", "png", BrokenPicture::None},
      {"image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", BrokenPicture::None},
  };
  for (const Row& row : rows) EXPECT_EQ(WhyPictureIsBroken(row.type, row.head), row.why) << row.type << " " << row.head;
}

TEST(Pictures, CutOffWhereTheirOwnEndMarkerIsMissing) {
  const std::string png = kPng + std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
  const std::string jpeg = "\xff\xd8\xff\xe0 data \xff\xd9";
  for (const std::string& whole :
       {png, png + std::string(8, '\0'), jpeg, std::string("GIF89a data;"), std::string("not a picture")})
    EXPECT_FALSE(PictureEndsEarly(whole)) << whole;
  for (const std::string& cut :
       {kPng, png.substr(0, png.size() - 2), jpeg.substr(0, jpeg.size() - 1), std::string("GIF89a data")})
    EXPECT_TRUE(PictureEndsEarly(cut)) << cut;
}

TEST(MediaTypes, AreVideoAudioAndOgg) {
  for (const char* type : {"video/mp4", "audio/mpeg", "application/ogg"}) EXPECT_TRUE(IsMediaMimeType(type)) << type;
  for (const char* type : {"image/png", "application/octet-stream", "text/html"})
    EXPECT_FALSE(IsMediaMimeType(type)) << type;
}

}  // namespace
