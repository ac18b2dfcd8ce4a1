// No popup takes the toolbar's click: the toolkit's own choosers and menus do not open on the
// reader's keys (the keys go on to the page), and a popup of the page's own (a date field's
// calendar, a <select>'s menu, the page's menu) closes at the toolbar's first click, which
// then does what it says.
#include <sstream>

#include "kitob_window_test.h"

namespace window_test {
namespace {

// What a reader tolerates between a click on the toolbar and the page it asked for.
constexpr std::chrono::milliseconds kToolbarAnswers{1000};
// A popup of the page's shows well within this of the reader's click, on a busy machine.
constexpr std::chrono::milliseconds kPopupShows{4000};

// What the chapter turns once it has heard the reader's keys or click as it should.
constexpr Rgb kHeardColour{0x30, 0x30, 0x90};
constexpr const char* kHeard = "document.body.style.background = '#303090'";

enum class Reader { kClicksTheField, kRightClicksTheField, kPressesKeys };

struct PopupCase {
  const char* name;
  std::string body;  // a field at the link area's middle, and how the page hears the reader
  Reader reader;
  std::initializer_list<const char*> keys = {};
  std::initializer_list<const char*> thenKeys = {};  // pressed once the first have been let go
  // The page's own popup shows below the field.
  bool popup = false;
};

void PrintTo(const PopupCase& c, std::ostream* out) { *out << c.name; }

std::string Field(const std::string& tag, const std::string& attributes, const std::string& heard) {
  std::ostringstream field;
  field << "<" << tag << " id=f " << attributes << " style=\"position:absolute;left:" << kLinkArea.x
        << "px;top:" << kLinkClickY - kToolbarHeight - 15 << "px;width:" << kLinkArea.width << "px;height:30px\">";
  if (tag != "input") field << "</" << tag << ">";
  field << "<script>" << heard << "</script>";
  return field.str();
}

std::string InputOfType(const std::string& type) {
  return Field("input", "type=" + type, std::string("f.onclick = () => { ") + kHeard + " }");
}

// Keys the page sees, whether or not a field has them.
std::string HearingKey(const std::string& test, bool inAField) {
  return Field(
      "input", "",
      std::string(inAField ? "f.focus(); " : "") + "document.onkeydown = e => { if (" + test + ") " + kHeard + " }");
}

constexpr Rect kBelowTheField{kLinkArea.x + 20, kLinkClickY + 40, kLinkArea.width - 40, 100};
// Over the page's top left corner, where the toolkit would put its popups for the text view
// the web view reads keys with.
constexpr Rect kTopLeft{10, kToolbarHeight + 10, 80, 150};

const PopupCase kPopups[] = {
    {"EmojiChooserKeysOnThePage",
     HearingKey("e.ctrlKey && e.key == '.'", false),
     Reader::kPressesKeys,
     {"Control_L", "period"}},
    {"EmojiChooserKeysInAField",
     HearingKey("e.ctrlKey && e.key == ';'", true),
     Reader::kPressesKeys,
     {"Control_L", "semicolon"}},
    {"TextMenuKeys", HearingKey("e.shiftKey && e.key == 'F10'", false), Reader::kPressesKeys, {"Shift_L", "F10"}},
    {"MenuKey", HearingKey("e.key == 'ContextMenu'", false), Reader::kPressesKeys, {"Menu"}},
    // What the reader types after it goes into the field as it is, not into a character's code.
    {"UnicodeEntryKeys",
     Field("input", "", std::string("f.focus(); f.oninput = () => { if (f.value == 'k') ") + kHeard + " }"),
     Reader::kPressesKeys,
     {"Control_L", "Shift_L", "U"},
     {"k"}},
    {"DateField", InputOfType("date"), Reader::kClicksTheField, {}, {}, true},
    {"DateAndTimeField", InputOfType("datetime-local"), Reader::kClicksTheField, {}, {}, true},
    {"MonthField", InputOfType("month"), Reader::kClicksTheField},
    {"WeekField", InputOfType("week"), Reader::kClicksTheField},
    {"TimeField", InputOfType("time"), Reader::kClicksTheField},
    {"ColourField", InputOfType("color"), Reader::kClicksTheField},
    {"ShortSelect",
     Field("select", "",
           std::string("f.innerHTML = '<option>Bir<option>Ikki<option>Uch'; f.onmousedown = () => { ") + kHeard + " }"),
     Reader::kClicksTheField,
     {},
     {},
     true},
    {"PageMenu",
     Field("div", "", std::string("document.oncontextmenu = () => { ") + kHeard + " }"),
     Reader::kRightClicksTheField,
     {},
     {},
     true},
};

class PopupTest : public KitobTest, public ::testing::WithParamInterface<PopupCase> {
 protected:
  bool Shows(Rect area) const { return HasMoreThanOneColour(Grab(area)); }
};

TEST_P(PopupTest, TheToolbarsFirstClickClosesItAndDoesWhatItSays) {
  const PopupCase& c = GetParam();
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", OneColourPage(kChapterColour, c.body)},
                               {"Mundarija.mht", OneColourArchive(kContentsColour)}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  switch (c.reader) {
    case Reader::kClicksTheField: ClickAt(kLinkClickX, kLinkClickY); break;
    case Reader::kRightClicksTheField: ClickAt(kLinkClickX, kLinkClickY, MouseButton::kRight); break;
    case Reader::kPressesKeys:
      ASSERT_TRUE(Focus());
      PressKeys(c.keys);
      if (c.thenKeys.size()) PressKeys(c.thenKeys);
      break;
  }
  if (c.popup) {
    EXPECT_TRUE(WaitUntil([&] { return Shows(kBelowTheField); }, kPopupShows)) << "the page's popup did not show";
  }
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHeardColour)) << "the page did not hear the reader";
  EXPECT_FALSE(Shows(kTopLeft)) << "a popup of the toolkit's";
  ClickButton(2);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kContentsColour, kToolbarAnswers));
  EXPECT_TRUE(WaitUntil([&] { return !Shows(kWebViewBelowToolbar); }, kToolbarAnswers)) << "a popup stayed";
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupTest, ::testing::ValuesIn(kPopups),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

// What the page turns once the reader has picked the second or the third option.
constexpr Rgb kPickedSecond{0x20, 0x90, 0x90};
constexpr Rgb kPickedThird{0x90, 0x20, 0x60};

enum class Pick { kByTheKeys, kByThePointer };
// A slow click lets the button go only once the menu shows, and the view that hears the release
// would take the reader's keys from the menu.
enum class Open { kClick, kSlowClick };

struct PickCase {
  const char* name;
  Pick pick;
  Rgb page;
  Open open = Open::kClick;
};

void PrintTo(const PickCase& c, std::ostream* out) { *out << c.name; }

class ShortSelectTest : public KitobTest, public ::testing::WithParamInterface<PickCase> {};

// The engine's own menu of a short <select>, which takes no grab, still picks as a menu does.
TEST_P(ShortSelectTest, PicksAsAMenuDoes) {
  const PickCase& c = GetParam();
  const std::string select = Field("select", "",
                                   "f.innerHTML = '<option>Bir<option>Ikki<option>Uch'; f.onchange = () => {"
                                   " document.body.style.background = ['', '#209090', '#902060'][f.selectedIndex] }");
  ASSERT_TRUE(LaunchWithPages(
      {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")}, {"Bob1.html", OneColourPage(kChapterColour, select)}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  const auto menuShows = [&] { return HasMoreThanOneColour(Grab(kBelowTheField)); };
  if (c.open == Open::kSlowClick) {
    PressAt(kLinkClickX, kLinkClickY);
    ASSERT_TRUE(WaitUntil(menuShows, kPopupShows)) << "no menu while the button was down";
    Release();
  } else {
    ClickAt(kLinkClickX, kLinkClickY);
    ASSERT_TRUE(WaitUntil(menuShows, kPopupShows)) << "no menu";
  }
  if (c.pick == Pick::kByTheKeys) {
    PressKeys({"Down"});
    PressKeys({"Return"});
  } else {
    // The third row, below the field's bottom edge.
    ClickAt(kLinkClickX, kLinkClickY + 15 + 58);
  }
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, c.page, kToolbarAnswers));
  EXPECT_TRUE(WaitUntil([&] { return !HasMoreThanOneColour(Grab(kBelowTheField)); }, kToolbarAnswers))
      << "the menu stayed open";
}

INSTANTIATE_TEST_SUITE_P(Picks, ShortSelectTest,
                         ::testing::Values(PickCase{"TheNextByTheKeys", Pick::kByTheKeys, kPickedSecond},
                                           PickCase{"TheThirdByThePointer", Pick::kByThePointer, kPickedThird},
                                           PickCase{"TheNextByTheKeysAfterASlowClick", Pick::kByTheKeys, kPickedSecond,
                                                    Open::kSlowClick}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
