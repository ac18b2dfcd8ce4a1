// Whatever size of text or list a page hands the viewer's own widgets or the engine's to show,
// the window goes on answering: what the page asked for shows, and the toolbar takes the reader
// to another page within 1 s of the click.
#include <sstream>
#include <thread>

#include "kitob_window_test.h"

namespace window_test {
namespace {

// What a reader tolerates between a click on the toolbar and the page it asked for.
constexpr std::chrono::milliseconds kToolbarAnswers{1000};
// A tooltip comes about half a second after the pointer comes to rest.
constexpr std::chrono::milliseconds kTooltipShows{1500};

constexpr const char* kTenMegabytes = "'Kitob '.repeat(1750000)";
// A thousand options of ten kilobytes each, named by their text or by their value.
constexpr const char* kLongOptions =
    "Array.from({length: 1000}, (_, i) => '<option>' + 'Kitob '.repeat(1700) + i).join('')";
constexpr const char* kLongValues =
    "Array.from({length: 1000}, (_, i) => '<option value=\"' + 'Kitob '.repeat(1700) + i + '\">').join('')";

enum class Reader { kWaitsForTheDialog, kRestsThePointer, kWaitsForThePopup, kClicksTheField, kTypesInTheField };

struct TextCase {
  const char* name;
  std::string body;  // the chapter's; its script runs a moment after it shows
  Reader reader;
  Rect popup = {};  // where what the page asked for shows over its one colour, if it shows
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

std::string Later(const std::string& statement) {
  return "<script>setTimeout(() => { " + statement + "; }, 300);</script>";
}

std::string Now(const std::string& statement) { return "<script>" + statement + "</script>"; }

// A field where the reader's click lands, the link area's middle, with room above it and below.
std::string Field(const std::string& tag, const std::string& attributes) {
  std::ostringstream field;
  field << "<" << tag << " id=f " << attributes << " style=\"position:absolute;left:" << kLinkArea.x
        << "px;top:" << kLinkClickY - kToolbarHeight - 15 << "px;width:" << kLinkArea.width << "px;height:30px\">";
  if (tag != "input") field << "</" << tag << ">";
  return field.str();
}

// Above the field and below it.
constexpr Rect kAboveTheField{kLinkArea.x, kLinkClickY - 90, kLinkArea.width, 70};
constexpr Rect kBelowTheField{kLinkArea.x + 20, kLinkClickY + 40, kLinkArea.width - 40, 100};
constexpr Rect kTheField{kLinkArea.x, kLinkClickY - 15, kLinkArea.width, 30};

const TextCase kTexts[] = {
    {"AnAlertOfTenMegabytes", Later(std::string("alert(") + kTenMegabytes + ")"), Reader::kWaitsForTheDialog},
    {"APromptOfTenMegabytes", Later(std::string("prompt(") + kTenMegabytes + ", 'kitob')"), Reader::kWaitsForTheDialog},
    {"ALongMessageOfShortLines", Later("alert('Kitob\\n'.repeat(100000))"), Reader::kWaitsForTheDialog},
    // Over the whole page, so under the pointer wherever it rests.
    {"ATitleOfTenMegabytes",
     Later(std::string("const block = document.createElement('div'); block.title = ") + kTenMegabytes +
           "; block.style = 'position:fixed;inset:0'; document.body.append(block)"),
     Reader::kRestsThePointer},
    {"AFieldsMessageOfTenMegabytes",
     Field("input", "") + Later(std::string("f.setCustomValidity(") + kTenMegabytes + "); f.reportValidity()"),
     Reader::kWaitsForThePopup, kAboveTheField},
    {"AFieldsTitleOfTenMegabytesItsValueDoesNotMatch",
     Field("input", "pattern=[0-9]+ value=kitob") +
         Later(std::string("f.title = ") + kTenMegabytes + "; f.reportValidity()"),
     Reader::kWaitsForThePopup, kAboveTheField},
    // Hidden until it holds its options: a click on the empty list would open nothing.
    {"ASmallSelectOfLongOptions",
     Field("select", "hidden") + Now(std::string("f.innerHTML = ") + kLongOptions + "; f.hidden = false"),
     Reader::kClicksTheField, kBelowTheField},
    {"SuggestionsOfTenKilobytesEach",
     Field("input", "list=d") + "<datalist id=d></datalist>" +
         Now(std::string("d.innerHTML = ") + kLongValues + "; f.focus()"),
     Reader::kTypesInTheField},
};

class PageSizedTextTest : public KitobTest, public ::testing::WithParamInterface<TextCase> {
 protected:
  size_t Windows() { return ClientsOfProcess(display(), program().pid()).size(); }
  bool Shows(Rect popup) const { return HasMoreThanOneColour(Grab(popup)); }
};

TEST_P(PageSizedTextTest, TheToolbarAnswersWithinOneSecond) {
  const TextCase& c = GetParam();
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", OneColourPage(kChapterColour, c.body)},
                               {"Mundarija.mht", OneColourArchive(kContentsColour)}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  switch (c.reader) {
    case Reader::kWaitsForTheDialog:
      EXPECT_TRUE(WaitUntil([&] { return Windows() == 2; }, kTimeout)) << "no dialog beside the window";
      break;
    case Reader::kRestsThePointer:
      // The web view names the title once the pointer moves over the block, and the tooltip
      // comes as the pointer rests.
      MoveTo(kPageProbeX, kPageProbeY);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      MoveTo(kPageProbeX + 10, kPageProbeY + 10);
      std::this_thread::sleep_for(kTooltipShows);
      break;
    case Reader::kClicksTheField:
      // The page may show its colour before its script has filled the field; the reader clicks
      // the field once it is there.
      ASSERT_TRUE(WaitUntil([&] { return Shows(kTheField); }, kTimeout)) << "the field never showed";
      ClickAt(kLinkClickX, kLinkClickY);
      break;
    case Reader::kTypesInTheField:
      ASSERT_TRUE(Focus());
      PressKeys({"K"});
      break;
    case Reader::kWaitsForThePopup: break;
  }
  if (c.popup.width > 0) {
    // What the page asked for shows once its process has built it and handed it over, which
    // for megabytes of text takes seconds on a busy machine: the reader is held to the
    // toolbar's second, not to this.
    EXPECT_TRUE(WaitUntil([&] { return Shows(c.popup); }, kTimeout)) << "nothing shown where the page asked";
  }
  ClickButton(2);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kContentsColour, kToolbarAnswers));
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Texts, PageSizedTextTest, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
