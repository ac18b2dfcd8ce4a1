// The find bar on the page: Ctrl+F or "/" opens it over the page's bottom edge, typing
// highlights every way the page writes the word, Enter and F3 step through the matches (with
// Shift back), and Escape closes it, the highlights gone and the keyboard back in the page.
#include <sstream>
#include <string>
#include <vector>

#include "kitob_window_test.h"

namespace window_test {
namespace {

// Where the bar lies, at the bottom of the page; it is there when much of this is its colour.
constexpr Rect kBarArea{kScreenWidth / 2, kScreenHeight - 60, kScreenWidth / 2, 60};
// The bottom of the page, across, where the whole bar is.
constexpr Rect kBarRows{0, kScreenHeight - 60, kScreenWidth, 60};

bool BarIsShown(const Image& area) {
  int ofTheBar = 0;
  for (const Rgb& pixel : area.pixels()) ofTheBar += pixel == kFindBarColour;
  return ofTheBar > 1000;
}
// What the highlights are looked for in: the page above the bar.
constexpr Rect kPageAboveTheBar{0, kToolbarHeight + 1, kScreenWidth, kScreenHeight - kToolbarHeight - 80};

// The highlighted lines of the page, top to bottom: 'C' for the line the reader is at, 'M'
// for another match's.
std::string HighlightedLines(const Image& page) {
  std::string lines;
  bool inLine = false, current = false;
  const Rect& area = page.area();
  for (int y = area.y; y < area.y + area.height; ++y) {
    bool match = false, here = false;
    for (int x = area.x; x < area.x + area.width; ++x) {
      const Rgb pixel = page.At(x, y);
      match = match || pixel == kFindMatchColour;
      here = here || pixel == kFindCurrentColour;
    }
    if (match || here) {
      inLine = true;
      current = current || here;
    } else if (inLine) {
      lines += current ? 'C' : 'M';
      inLine = current = false;
    }
  }
  if (inLine) lines += current ? 'C' : 'M';
  return lines;
}

// The bar's field and buttons, left to right: a point amid each stretch of another colour than
// the bar's along the bar's middle row (the count's letters, the edge's line, are too narrow
// to be one).
std::vector<Spot> BarControls(const Image& bar) {
  constexpr int kNarrowest = 20;
  const Rect& area = bar.area();
  int top = -1, bottom = -1;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      if (bar.At(x, y) == kFindBarColour) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  std::vector<Spot> controls;
  if (top < 0) return controls;
  const int middle = (top + bottom) / 2;
  int left = -1, right = -1;
  for (int x = area.x; x < area.x + area.width; ++x)
    if (bar.At(x, middle) == kFindBarColour) {
      if (left < 0) left = x;
      right = x;
    }
  int start = -1;
  for (int x = left; x <= right; ++x) {
    const bool other = bar.At(x, middle) != kFindBarColour;
    if (other && start < 0) start = x;
    if (!other && start >= 0) {
      if (x - start >= kNarrowest) controls.push_back({(start + x) / 2, middle});
      start = -1;
    }
  }
  return controls;
}

// Where the links of one of our pages are, top to bottom: a point on each line of them (a
// link's underline, a few rows below its words, belongs to its line).
std::vector<Spot> LinkLines(const Image& page) {
  constexpr int kUnderlineGap = 6;
  std::vector<Spot> lines;
  int top = -1, last = -1, x = 0;
  const Rect& area = page.area();
  for (int y = area.y; y < area.y + area.height; ++y) {
    int first = -1;
    for (int column = area.x; column < area.x + area.width && first < 0; ++column)
      if (IsNear(page.At(column, y), kLinkColour, 40)) first = column;
    if (first < 0) continue;
    if (top >= 0 && y - last > kUnderlineGap) {
      lines.push_back({x + 2, (top + last) / 2});
      top = -1;
    }
    if (top < 0) top = y, x = first;
    last = y;
  }
  if (top >= 0) lines.push_back({x + 2, (top + last) / 2});
  return lines;
}

// A chapter with the word three ways, each on a line of its own, and a line without it; "x"
// pressed in the page turns it kAsExpected.
std::string ChapterWritingOzbekThreeWays() {
  std::ostringstream page;
  page << "<!DOCTYPE html><html><head><meta charset=utf-8><style>body{margin:0;background:" << kChapterColour
       << ";font:32px sans-serif}p{margin:0 0 40px 20px}</style></head><body>"
       << "<p>Oʻzbekiston</p><p>Matematika</p><p>o‘zbek tili</p><p>O'ZBEK xalqi</p>"
       << "<script>addEventListener('keydown', (e) => { if (e.key === 'x') document.body.style.background = '"
       << kAsExpected << "'; });</script></body></html>";
  return page.str();
}

// A book in both scripts: the contents archive and a chapter in Latin, a chapter in Cyrillic,
// one in windows-1251 that declares nothing, a Russian page and a frameset, each reached from
// the contents page, in this order.
std::string Page(Rgb background, const std::string& body) {
  std::ostringstream page;
  page << "<!DOCTYPE html><html><head><meta charset=utf-8><style>body{margin:0;background:" << background
       << ";font:32px sans-serif}p{margin:0 0 40px 20px}</style></head><body>" << body << "</body></html>\n";
  return page.str();
}

std::vector<window_test::Page> BookInBothScripts() {
  const std::string contents =
      "<title>Mundarija</title><p>Oʻzbek tili darsligi</p><p><a href='Bob1.html'>1</a> <a href='Bob2.html'>2</a> "
      "<a href='Bob3.html'>3</a> <a href='Rus.html'>4</a> <a href='Ramka.html'>5</a></p>";
  return {
      {"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
      {"Mundarija.mht", ArchiveHolding(Page(kContentsColour, contents))},
      {"Adabiyotlar.html", OneColourPage(kLiteratureColour)},
      {"MuALLIFLAR.html", OneColourPage(kAuthorsColour)},
      {"Bob1.html", ChapterWritingOzbekThreeWays()},
      {"Bob2.html", Page(kSecondChapterColour, "<title>Иккинчи боб</title><p>Ўзбек тили</p><p>Ўзбекистон</p>")},
      // "Ўзбек адабиёти" in windows-1251, with no charset named.
      {"Bob3.html", "<html><body><p>\xA1\xE7\xE1\xE5\xEA \xE0\xE4\xE0\xE1\xE8\xB8\xF2\xE8</p></body></html>"},
      {"Rus.html", Page(kNotAsExpected, "<title>Русский</title><p>Москва — столица.</p>")},
      {"Ramka.html", "<frameset cols='50%,50%'><frame src='Ramka1.html'><frame src='Ramka2.html'></frameset>"},
      {"Ramka1.html", Page(kTryingColour, "<p>Ramka</p>")},
      {"Ramka2.html", Page(kTryingColour, "<p>o'zbekcha ramka</p>")},
  };
}

class FindBarTest : public KitobTest {
 protected:
  ::testing::AssertionResult OnTheChapter() {
    if (auto launched = LaunchWithPages(
            {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")}, {"Bob1.html", ChapterWritingOzbekThreeWays()}});
        !launched)
      return launched;
    if (auto chapter = LeaveHomeForChapter(kHomeColour, kChapterColour); !chapter) return chapter;
    return Focus();
  }
  ::testing::AssertionResult WaitForLines(const std::string& expected) const {
    std::string seen;
    if (WaitUntil([&] { return (seen = HighlightedLines(Grab(kPageAboveTheBar))) == expected; }, kTimeout))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "highlighted lines \"" << seen << "\", not \"" << expected << "\"";
  }
  ::testing::AssertionResult WaitForBar(bool shown) const {
    if (WaitUntil([&] { return BarIsShown(Grab(kBarArea)) == shown; }, kTimeout)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (shown ? "no find bar" : "the find bar stays");
  }
};

TEST_F(FindBarTest, TypingHighlightsEveryWayTheWordIsWrittenAndTheKeysStepThroughThem) {
  ASSERT_TRUE(OnTheChapter());
  PressKeys({"Control_L", "f"});
  ASSERT_TRUE(WaitForBar(true));
  TypeText(display(), "o'zbek");
  ASSERT_TRUE(WaitForLines("CMM")) << "as typed";
  PressKeys({"Return"});
  EXPECT_TRUE(WaitForLines("MCM")) << "Enter";
  PressKeys({"F3"});
  EXPECT_TRUE(WaitForLines("MMC")) << "F3";
  PressKeys({"Shift_L", "Return"});
  EXPECT_TRUE(WaitForLines("MCM")) << "Shift+Enter";
  PressKeys({"Shift_L", "F3"});
  EXPECT_TRUE(WaitForLines("CMM")) << "Shift+F3";
  // The book has no other page with the word: past the last match is the first again.
  PressKeys({"Shift_L", "F3"});
  EXPECT_TRUE(WaitForLines("MMC")) << "Shift+F3 before the first";
  // Neither the toolbar nor the page moved for the bar.
  EXPECT_TRUE(ToolbarIsDrawn(GrabScreen(display())));
  EXPECT_EQ(PixelAt(5, kToolbarHeight + 2), kChapterColour);
}

TEST_F(FindBarTest, EscapeClosesTheBarTakesTheHighlightsOffAndGivesTheKeyboardBackToThePage) {
  ASSERT_TRUE(OnTheChapter());
  // "/" on the page, outside a text field, opens the bar as Ctrl+F does.
  PressKeys({"slash"});
  ASSERT_TRUE(WaitForBar(true));
  TypeText(display(), "zbek");
  ASSERT_TRUE(WaitForLines("CMM"));
  PressKeys({"Escape"});
  EXPECT_TRUE(WaitForBar(false));
  EXPECT_TRUE(WaitForLines(""));
  PressKeys({"x"});
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kAsExpected)) << "the page has not got the keyboard back";
}

TEST_F(FindBarTest, F3PastThePagesLastMatchGoesOnToTheBooksNextPageThatHasOne) {
  ASSERT_TRUE(Launch(BookFolder::WithPages(KITOB_EXE, BookInBothScripts())));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  ASSERT_TRUE(Focus());
  PressKeys({"Control_L", "f"});
  TypeText(display(), "o'zbek");
  ASSERT_TRUE(WaitForLines("CMM"));
  PressKeys({"F3"});
  PressKeys({"F3"});
  ASSERT_TRUE(WaitForLines("MMC"));
  PressKeys({"F3"});
  EXPECT_TRUE(WaitForPage(kSecondChapterColour, Toolbar::kShown)) << "F3 past the last match";
  EXPECT_TRUE(WaitForLines("CM")) << "the Cyrillic chapter, at its first match";
  PressKeys({"Shift_L", "F3"});
  EXPECT_TRUE(WaitForPage(kChapterColour, Toolbar::kShown)) << "Shift+F3 before the first match";
  EXPECT_TRUE(WaitForLines("MMC")) << "the Latin chapter, at its last match";
}

TEST_F(FindBarTest, TheWholeBookIsListedInBookOrderAndEachEntryOpensItsPageHighlighted) {
  ASSERT_TRUE(Launch(BookFolder::WithPages(KITOB_EXE, BookInBothScripts())));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ASSERT_TRUE(Focus());
  PressKeys({"Control_L", "f"});
  TypeText(display(), "o'zbek");
  // Enter on a page without the word lists the whole book's.
  PressKeys({"Return"});
  ASSERT_TRUE(WaitForOwnPage());
  // The list is a page of the book's own, not one that failed: the toolbar stays over it.
  EXPECT_TRUE(WaitUntil([&] { return bool(ToolbarIsDrawn(GrabScreen(display()))); }, kTimeout))
      << "no toolbar over the list";
  // The contents archive's page, the Latin chapter, the Cyrillic one, the windows-1251 one
  // and the frame that has the word; not the Russian page, nor the frame without it.
  std::vector<Spot> links;
  EXPECT_TRUE(WaitUntil([&] { return (links = LinkLines(Grab(kPageAboveTheBar))).size() == 5; }, kTimeout))
      << links.size() << " pages listed";
  ASSERT_GE(links.size(), 2u);
  ClickAt(links[1]);
  EXPECT_TRUE(WaitForPage(kChapterColour, Toolbar::kShown)) << "the second entry opens the Latin chapter";
  EXPECT_TRUE(WaitForLines("CMM")) << "with its matches highlighted";
}

TEST_F(FindBarTest, TheWholeBookButtonListsTheBooksPagesThatHaveTheWord) {
  ASSERT_TRUE(Launch(BookFolder::WithPages(KITOB_EXE, BookInBothScripts())));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ASSERT_TRUE(Focus());
  PressKeys({"Control_L", "f"});
  ASSERT_TRUE(WaitForBar(true));
  TypeText(display(), "o'zbek");
  // The field, back, next, the whole book and close.
  std::vector<Spot> controls;
  ASSERT_TRUE(WaitUntil([&] { return (controls = BarControls(Grab(kBarRows))).size() == 5; }, kTimeout))
      << controls.size() << " controls on the bar";
  ClickAt(controls[3]);
  ASSERT_TRUE(WaitForOwnPage());
  std::vector<Spot> links;
  EXPECT_TRUE(WaitUntil([&] { return (links = LinkLines(Grab(kPageAboveTheBar))).size() == 5; }, kTimeout))
      << links.size() << " pages listed";
}

TEST_F(FindBarTest, AWordThePageLacksHighlightsNothing) {
  ASSERT_TRUE(OnTheChapter());
  PressKeys({"Control_L", "f"});
  ASSERT_TRUE(WaitForBar(true));
  TypeText(display(), "zbek");
  ASSERT_TRUE(WaitForLines("CMM"));
  TypeText(display(), "q");
  EXPECT_TRUE(WaitForLines(""));
  PressKeys({"BackSpace"});
  EXPECT_TRUE(WaitForLines("CMM"));
}

// In the field, the reader's keys answer as they do anywhere, and the keys that edit text are
// the field's: Backspace takes a letter off and does not go back, Ctrl+A chooses the field's
// text to be typed over, Alt+Left goes back and Ctrl+Q ends the program.
TEST_F(FindBarTest, InTheFieldTheReadersKeysAnswerAndTheKeysThatEditTextAreTheFields) {
  ASSERT_TRUE(OnTheChapter());
  PressKeys({"Control_L", "f"});
  ASSERT_TRUE(WaitForBar(true));
  TypeText(display(), "zbekq");
  ASSERT_TRUE(WaitForLines(""));
  PressKeys({"BackSpace"});
  EXPECT_TRUE(WaitForLines("CMM")) << "Backspace in the field";
  EXPECT_EQ(PixelAt(5, kToolbarHeight + 2), kChapterColour) << "Backspace in the field went back";
  PressKeys({"Control_L", "a"});
  TypeText(display(), "xalq");
  EXPECT_TRUE(WaitForLines("C")) << "Ctrl+A and a word typed over the field's";
  PressKeys({"Alt_L", "Left"});
  EXPECT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden)) << "Alt+Left in the field";
  PressKeys({"Control_L", "q"});
  EXPECT_TRUE(ExitsWith(0)) << "Ctrl+Q in the field";
}

}  // namespace
}  // namespace window_test
