// What an Uzbek reader's query finds in a book: pages in both scripts, every way of writing
// the apostrophe, a Russian page, parts of words; and that each match is shown as the book
// wrote it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookText.h"
#include "SearchFolding.h"

namespace {

struct Page {
  const char* name;
  const char* text;
};

// A small book: Latin Uzbek with each apostrophe form, Cyrillic Uzbek, Russian, and others.
const Page kBook[] = {
    {"modifier", "Oʻzbekiston — mening vatanim. Shahar katta, suv toza."},  // U+02BB
    {"quote", "O‘zbek tili darsligi."},                                     // U+2018
    {"ascii", "O'zbek adabiyoti tarixi."},                                  // U+0027
    {"grave", "o`zbek xalq og`zaki ijodi."},                                // U+0060
    {"right", "Yangi o’zbek she’riyati."},                                  // U+2019
    {"apostrophe", "Qadimgi oʼzbek yozuvi."},                               // U+02BC
    {"cyrillic", "ЎЗБЕКИСТОН тарихи. Сув ва шаҳар. Ер юзи, шер ва ғалаба."},
    {"russian", "Москва — столица. Щука и объект."},
    {"german", "Die Straße ist lang."},
    {"hyphenated", "Bu kitob\u00ADlar uchun."},  // a soft hyphen inside the word
    {"none", "Matematika va fizika."},
};

struct Row {
  const char* query;
  std::vector<std::string> found;  // the pages, in book order
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.query; }

const std::vector<std::string> kEveryOzbek = {"modifier", "quote", "ascii", "grave", "right", "apostrophe", "cyrillic"};

const Row kRows[] = {
    // Every apostrophe form, and the Cyrillic letter ў, find all the others.
    {"o'zbek", kEveryOzbek},
    {"oʻzbek", kEveryOzbek},
    {"o‘zbek", kEveryOzbek},
    {"o`zbek", kEveryOzbek},
    {"o’zbek", kEveryOzbek},
    {"oʼzbek", kEveryOzbek},
    {"ўзбек", kEveryOzbek},
    {"Ўзбек", kEveryOzbek},
    {"O'ZBEK", kEveryOzbek},
    // Latin finds Cyrillic and Cyrillic finds Latin.
    {"suv", {"modifier", "cyrillic"}},
    {"сув", {"modifier", "cyrillic"}},
    {"шаҳар", {"modifier", "cyrillic"}},
    {"SHAHAR", {"modifier", "cyrillic"}},
    {"g'alaba", {"cyrillic"}},
    {"og'zaki", {"grave"}},
    // Parts of words.
    {"bekist", {"modifier", "cyrillic"}},
    {"бекист", {"modifier", "cyrillic"}},
    // е is "ye" at a word's start and "e" inside one: a part of a word finds both.
    {"ер", {"cyrillic"}},
    {"yer", {"cyrillic"}},
    {"she'r", {"right"}},
    // A Russian page, matched in Cyrillic as typed, letters Uzbek lacks included.
    {"москва", {"russian"}},
    {"СТОЛИЦА", {"russian"}},
    {"щука", {"russian"}},
    {"объект", {"russian"}},
    // Full case folding; a soft hyphen the reader never sees.
    {"STRASSE", {"german"}},
    {"kitoblar", {"hyphenated"}},
    // Nothing to find.
    {"kimyo", {}},
    {"", {}},
    {"\u00AD", {}},
};

class Matching : public testing::TestWithParam<Row> {};

TEST_P(Matching, FindsThesePages) {
  SearchFolding folding;
  BookText book;
  for (const Page& page : kBook) book.Add(page.name, page.name, page.text, folding);
  std::vector<std::string> found;
  for (const PageHits& hit : book.Find(GetParam().query, folding)) found.push_back(book.Opens(hit.page));
  EXPECT_EQ(found, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(UzbekReader, Matching, testing::ValuesIn(kRows));

struct Shown {
  const char* text;
  const char* query;
  std::vector<std::string> matches;  // as the text writes them
};

void PrintTo(const Shown& shown, std::ostream* out) { *out << shown.text << " / " << shown.query; }

const Shown kShown[] = {
    {"ЎЗБЕКИСТОН ва Oʻzbekiston", "o'zbek", {"ЎЗБЕК", "Oʻzbek"}},
    {"Катта шаҳарлар", "shahar", {"шаҳар"}},
    {"Биз ер ва шер", "er", {"ер", "ер"}},
    {"Die Straße", "strasse", {"Straße"}},
    {"kitob\u00ADlar", "kitoblar", {"kitob\u00ADlar"}},
    {"съезд", "s'yezd", {"съезд"}},
};

class ShownAsWritten : public testing::TestWithParam<Shown> {};

TEST_P(ShownAsWritten, EachMatchIsTheTextsOwn) {
  SearchFolding folding;
  BookText book;
  book.Add("page", "page", GetParam().text, folding);
  std::vector<std::string> matches;
  for (const PageHits& hit : book.Find(GetParam().query, folding, 10))
    for (const Snippet& snippet : hit.snippets) matches.push_back(snippet.match);
  EXPECT_EQ(matches, GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(UzbekReader, ShownAsWritten, testing::ValuesIn(kShown));

// A long page is folded again from a checkpoint to show a match: every match, on both sides
// of every checkpoint and across one, is still the text's own, with its words around it.
TEST(LongPage, EveryMatchIsFoundAndShown) {
  SearchFolding folding;
  BookText book;
  std::string text;
  for (int i = 0; i < 200; ++i) text += i % 2 ? "Mening Vatanim oʻzbek. " : "Менинг ватаним ўзбек. ";
  book.Add("long", "long", text, folding);
  const auto hits = book.Find("mening vatanim o'zbek", folding, 1000);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].count, 200u);
  ASSERT_EQ(hits[0].snippets.size(), 200u);
  for (std::size_t i = 0; i < hits[0].snippets.size(); ++i) {
    const Snippet& snippet = hits[0].snippets[i];
    EXPECT_EQ(snippet.match, i % 2 ? "Mening Vatanim oʻzbek" : "Менинг ватаним ўзбек") << i;
    if (i > 0) {
      EXPECT_FALSE(snippet.before.empty()) << i;
    }
  }
}

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// A page's text is kept partly as edits of its folded form; what is shown of it is still
// exactly what was written, whatever the page holds and wherever a checkpoint falls.
TEST(PageText, GivenBackAsWritten) {
  const std::string texts[] = {
      "",
      Repeated("Bu Kitob. Tarix FANI va `og`zaki' ijod.\n", 40),
      Repeated("OʻZBEKISTON RESPUBLIKASI ", 30),
      Repeated("Oʻzbek o‘zbek O’ZBEK oʼzbek Ўзбек ЎЗБЕКИСТОН Щука ", 20),
      Repeated("Kitob\u00ADlar\u200Bni ", 40),
      Repeated("abc\xff\xfe"
               "DEF\xc3 ",
               40),
      Repeated("aB", 200),
      Repeated("TARIX FANI VA ADABIYOT. ", 20),
      Repeated("ABCDEFGHIJ", 40),
      Repeated("Die Straße, ǅemal, ﬃ, İstanbul. ", 20),
  };
  SearchFolding folding;
  BookText book;
  for (const std::string& text : texts) book.Add("page", "page", text, folding);
  ASSERT_EQ(book.Pages(), std::size(texts));
  for (std::size_t page = 0; page < book.Pages(); ++page) EXPECT_EQ(book.Text(page), texts[page]) << page;
}

// The count is of pages in book order, one entry each, however many matches a page has.
TEST(BookOrder, OnePageOneEntryWithItsCount) {
  SearchFolding folding;
  BookText book;
  book.Add("a", "A", "suv suv suv suv", folding);
  book.Add("b", "B", "hech narsa", folding);
  book.Add("c", "C", "сув", folding);
  const auto hits = book.Find("suv", folding);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(book.Opens(hits[0].page), "a");
  EXPECT_EQ(hits[0].count, 4u);
  EXPECT_EQ(hits[0].snippets.size(), 3u);
  EXPECT_EQ(book.Opens(hits[1].page), "c");
  EXPECT_EQ(hits[1].count, 1u);
}

}  // namespace
