// What the walk of a book tells a reader of the whole book: every page once, with its words
// as the reader reads them, and where each reference leads.
#include <gtest/gtest.h>

#include <map>

#include "BookWalk.h"
#include "TempFolder.h"

namespace {

using Leads = ReferenceVisit::Leads;

// The pages' words by place, and each reference as "written -> how it leads".
class Recorder : public BookReader {
 public:
  void StartPageMissing(const book::StartPage& page, const std::string&) override { missing.push_back(page.name); }
  void Page(const PageVisit& page) override {
    const std::string name = page.place.file.substr(page.place.file.rfind('/') + 1) +
                             (page.place.part.empty() ? "" : " [" + page.place.part + "]");
    EXPECT_FALSE(texts.count(name)) << name << " is told twice";
    texts[name] = page.styleSheet ? "(style sheet)" : page.text;
    if (!page.title.empty()) titles[name] = page.title;
  }
  void Archive(const ArchiveVisit& archive) override { archives.push_back(archive.archive && archive.root); }
  void Reference(const ReferenceVisit& visit) override {
    // Indexed by the enum's number, so these words must stand in the order in which
    // ReferenceVisit::Leads declares its values.
    static const char* const kLeads[] = {"away", "outside File", "book file", "archive part", "not in archive"};
    references.push_back(visit.reference.value + " -> " + kLeads[int(visit.leads)]);
    // Keyed by the written text alone: a second reference with the same text replaces the place of
    // the first.
    places[visit.reference.value] = std::to_string(visit.from.line) + ":" + std::to_string(visit.from.column);
  }

  std::vector<std::string> missing;
  std::map<std::string, std::string> texts;
  std::map<std::string, std::string> titles;
  std::vector<bool> archives;
  std::vector<std::string> references;
  std::map<std::string, std::string> places;  // each reference's line and column
};

// An archive of one windows-1251 page. It holds neither thing the page refers to: the link
// Index.html can still be found in the book's folder, the image yoq.png cannot.
constexpr char kArchive[] =
    "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n"
    "--b\r\nContent-Type: text/html; charset=windows-1251\r\nContent-Location: http://kitob/m.html\r\n\r\n"
    "<p>\xCC\xF3\xED\xE4\xE0\xF0\xE8\xE6\xE0</p><a href=\"Index.html\">bosh</a><img src=\"yoq.png\">\r\n--b--\r\n";

TEST(BookWalk, TellsEachPageOnceWithItsWordsAndWhereItsReferencesLead) {
  TempFolder book("walk");
  // The title, the paragraph and the script test how words are gathered, and the links test
  // different ends: an archive, a name in another letter case, a web address and a file above
  // File.
  book.Write("File/Index.html",
             "<html><head><title> Bosh\n  sahifa </title><style>p{color:red}</style></head><body>"
             "<h1>Kitob</h1><p>Birinchi   sahifa.<script>var x = 'yashirin';</script></p>"
             "<a href=\"Mundarija.mht\">m</a> <a href=\"adabiyotlar.html\">a</a> <a href=\"MuALLIFLAR.html\">u</a>"
             " <a href=\"http://127.0.0.1/\">web</a> <a href=\"../Tashqi.html\">t</a></body></html>");
  book.Write("File/Mundarija.mht", kArchive);
  // Undeclared, in the code page of the time: read as the view reads it.
  book.Write(
      "File/Adabiyotlar.html",
      "<p>\xD1\xEF\xE8\xF1\xEE\xEA \xEB\xE8\xF2\xE5\xF0\xE0\xF2\xF3\xF0\xFB \xE8 \xE4\xF0\xF3\xE3\xE8\xF5 \xE8\xF1\xF2\xEE\xF7\xED\xE8\xEA\xEE\xE2 \xE4\xEB\xFF \xFD\xF2\xEE\xE9 \xEA\xED\xE8\xE3\xE8</p>");
  book.Write("File/MuALLIFLAR.html", "<p>Mualliflar</p><link rel=stylesheet href=\"uslub.css\">");
  // No start page is this style sheet; the walk can learn of it only from the link in
  // MuALLIFLAR.html. The image fon.png is deliberately not written.
  book.Write("File/uslub.css", "body{background:url(fon.png)}");

  BookWalk walk(book.Path() + "/File");
  Recorder reader;
  walk.Run(reader);

  EXPECT_TRUE(reader.missing.empty());
  EXPECT_EQ(reader.archives, std::vector<bool>{true});
  // The whole map is compared, so a page too many fails as surely as one too few. The link
  // "adabiyotlar.html" must arrive under the name on disk, "Adabiyotlar.html", and add no second
  // entry. The words come in UTF-8 whatever the page's charset: the nine Cyrillic bytes in the
  // archive become eighteen here.
  EXPECT_EQ(
      reader.texts,
      (std::map<std::string, std::string>{
          {"Index.html", "Kitob\nBirinchi sahifa.\nm a u web t\n"},
          {"Mundarija.mht [http://kitob/m.html]",
           "\xD0\x9C\xD1\x83\xD0\xBD\xD0\xB4\xD0\xB0\xD1\x80"
           "\xD0\xB8\xD0\xB6\xD0\xB0\nbosh\n"},
          {"Adabiyotlar.html",
           "\xD0\xA1\xD0\xBF\xD0\xB8\xD1\x81\xD0\xBE\xD0\xBA \xD0\xBB\xD0\xB8\xD1\x82\xD0\xB5\xD1\x80\xD0\xB0\xD1\x82\xD1\x83\xD1\x80\xD1\x8B \xD0\xB8 \xD0\xB4\xD1\x80\xD1\x83\xD0\xB3\xD0\xB8\xD1\x85 \xD0\xB8\xD1\x81\xD1\x82\xD0\xBE\xD1\x87\xD0\xBD\xD0\xB8\xD0\xBA\xD0\xBE\xD0\xB2 \xD0\xB4\xD0\xBB\xD1\x8F \xD1\x8D\xD1\x82\xD0\xBE\xD0\xB9 \xD0\xBA\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB8\n"},
          {"MuALLIFLAR.html", "Mualliflar\n"},
          {"uslub.css", "(style sheet)"},
      }));
  EXPECT_EQ(reader.titles, (std::map<std::string, std::string>{{"Index.html", "Bosh sahifa"}}));
  // Each is looked for by itself, so their order is free and other references may be told too.
  // "fon.png" leads to a book file although none was written: the answer says where a reference
  // points, not whether anything is there.
  for (const char* reference : {"Mundarija.mht -> book file", "adabiyotlar.html -> book file",
                                "http://127.0.0.1/ -> away", "../Tashqi.html -> outside File",
                                "Index.html -> book file", "yoq.png -> not in archive", "fon.png -> book file"})
    EXPECT_NE(std::find(reader.references.begin(), reader.references.end(), reference), reader.references.end())
        << reference;
}

TEST(BookWalk, TellsOfAStartPageThatIsNotThere) {
  TempFolder book("walk");
  book.Write("File/Index.html", "<p>bosh</p>");
  BookWalk walk(book.Path() + "/File");
  Recorder reader;
  walk.Run(reader);
  // The names are compared in order, so the start pages have to be reported in this sequence. The
  // one that exists is still read.
  EXPECT_EQ(reader.missing, (std::vector<std::string>{"Mundarija.mht", "Adabiyotlar.html", "MuALLIFLAR.html"}));
  EXPECT_EQ(reader.texts, (std::map<std::string, std::string>{{"Index.html", "bosh\n"}}));
}

// A page longer than the viewer reads whole is read as the viewer has the view read it: its
// charset found from its beginning, its conditional comments left as the comments they are to
// the view, its <base> counting for all its references, each told at its line and column.
TEST(BookWalk, ReadsALongPageAsTheViewerHandsItOn) {
  TempFolder book("walk");
  std::string page =
      "<html><head><meta charset=\"windows-1251\"><title>Uzun</title><base href=\"bob/\">"
      "<style>p{background:url(fon.png)}</style></head><body>\n";
  int lines = 2;
  for (; page.size() < (5u << 20); ++lines) page += "<p>to'ldiruvchi matn</p>\n";
  // The lone \r ends a line as \n would, which puts rasm.png on line `lines` + 1.
  page +=
      "<!--[if IE]><img src=\"ie.png\"><![endif]-->\r\xCA\xE8\xF2\xE0\xE1 <img src=\"rasm.png\"> oxiri</body></html>";
  book.Write("File/Index.html", page);
  // Both images exist only under bob, the folder that the page's base names.
  book.Write("File/bob/rasm.png", "png");
  book.Write("File/bob/fon.png", "png");

  BookWalk walk(book.Path() + "/File");
  Recorder reader;
  walk.Run(reader);

  EXPECT_EQ(reader.titles, (std::map<std::string, std::string>{{"Index.html", "Uzun"}}));
  const std::string& words = reader.texts["Index.html"];
  // The last 18 bytes: a line break, five Cyrillic letters of two bytes each, " oxiri" and a final
  // line break.
  EXPECT_EQ(words.substr(words.size() - 18), "\n\xD0\x9A\xD0\xB8\xD1\x82\xD0\xB0\xD0\xB1 oxiri\n");
  // An exact list: ie.png must be absent, since its conditional comment stays a comment, and the
  // start page itself counts as the first reference.
  EXPECT_EQ(reader.references, (std::vector<std::string>{"File\\Index.html -> book file", "fon.png -> book file",
                                                         "rasm.png -> book file"}));
  // The markup before the style rule takes 85 characters and "p{background:url(" another 17, so
  // the name starts at column 103.
  EXPECT_EQ(reader.places["fon.png"], "1:103");
  // Columns count characters of the page's own text: five letters, a blank and the ten characters
  // of `<img src="` put the name at 17.
  EXPECT_EQ(reader.places["rasm.png"], std::to_string(lines + 1) + ":17");
}

}  // namespace
