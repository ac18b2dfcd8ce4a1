// The book's text as the whole book's search reads it: every page the walk reaches, in its
// order, as the reader sees it (the viewer's charset rules, the old engine's conditional
// comments, the contents archive's parts, frames' pages), and nothing a reader does not see.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookPages.h"
#include "MimeText.h"
#include "TempFolder.h"

namespace {

std::vector<BookPage> PagesOf(const TempFolder& book) {
  std::vector<BookPage> pages;
  BookPagesOf(book.Path() + "/File")([&](BookPage page) { pages.push_back(std::move(page)); });
  return pages;
}

const BookPage* Titled(const std::vector<BookPage>& pages, const std::string& title) {
  for (const BookPage& page : pages)
    if (page.title == title) return &page;
  return nullptr;
}

TEST(BookPages, EveryPageTheReaderReachesAsHeSeesIt) {
  const TempFolder book("book-pages");
  book.Write("File/Index.html",
             "<html><head><title>Bosh sahifa</title><style>p { color: red }</style>"
             "<script>var yashirin = 'skript';</script></head><body><p>Xush kelibsiz</p>"
             "<!--[if IE]><p>Eski brauzer uchun</p><![endif]--><![if !IE]><p>Boshqalar uchun</p><![endif]>"
             "<a href='Bob1.html'>1</a> <a href='Ramka.html'>2</a><select><option>Tanlov</option></select>"
             "<section>Bo'lim</section></body></html>");
  book.Write("File/Mundarija.mht",
             "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n--b\r\n"
             "Content-Type: text/html; charset=\"utf-8\"\r\nContent-Location: mundarija.html\r\n\r\n" +
                 WithCrLf("<html><head><title>Mundarija</title></head><body><p>Oʻzbek tili</p></body></html>\n") +
                 "--b--\r\n");
  book.Write("File/Adabiyotlar.html", "<meta charset=utf-8><p>Adabiyotlar</p>");
  book.Write("File/MuALLIFLAR.html", "<meta charset=utf-8><p>Mualliflar</p>");
  // "Ўзбек тили" in windows-1251, with no charset named.
  book.Write("File/Bob1.html", "<html><body><p>\xA1\xE7\xE1\xE5\xEA \xF2\xE8\xEB\xE8</p></body></html>");
  book.Write("File/Ramka.html", "<frameset cols='50%,50%'><frame src='Ramka1.html'></frameset>");
  book.Write("File/Ramka1.html", "<meta charset=utf-8><title>Ramka</title><p>Ramkadagi matn</p>");

  const std::vector<BookPage> pages = PagesOf(book);
  std::vector<std::string> titles;
  for (const BookPage& page : pages) titles.push_back(page.title);
  // The four start pages in the toolbar's order, then what they reach.
  EXPECT_EQ(titles, (std::vector<std::string>{"Bosh sahifa", "Mundarija", "Adabiyotlar.html", "MuALLIFLAR.html",
                                              "Bob1.html", "Ramka.html", "Ramka"}));

  const BookPage* home = Titled(pages, "Bosh sahifa");
  ASSERT_TRUE(home);
  EXPECT_EQ(home->text, "Xush kelibsiz\nEski brauzer uchun\n1 2\nBo'lim\n");
  EXPECT_EQ(home->opens.rfind("kitob-file:///", 0), 0u) << home->opens;
  const BookPage* contents = Titled(pages, "Mundarija");
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->text, "Oʻzbek tili\n");
  EXPECT_NE(contents->opens.find("Mundarija.mht/|"), std::string::npos)
      << "the part's own address: " << contents->opens;
  const BookPage* cyrillic = Titled(pages, "Bob1.html");
  ASSERT_TRUE(cyrillic);
  EXPECT_EQ(cyrillic->text, "Ўзбек тили\n");
  const BookPage* frame = Titled(pages, "Ramka");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->text, "Ramkadagi matn\n");
}

}  // namespace
