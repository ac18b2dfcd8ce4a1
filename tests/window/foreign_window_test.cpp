// No window but the viewer's own: what a page or a key would open beside it is refused, the
// window stays as it is and nothing is written under HOME.
#include <sstream>
#include <thread>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kChangedColour{0x30, 0x30, 0x90};
// What the page with the file input shows once it has looked at what the input holds after
// the reader's click, and found no file and no change.
constexpr Rgb kNoFileColour{0x30, 0x90, 0x30};
// A window opened, or the window made full-screen, comes well within this.
constexpr std::chrono::milliseconds kOpeningTime{2000};

enum class Reader { kClicksTheBlock, kPressesKeys };

struct ForeignCase {
  const char* name;
  std::string block;  // covers the link area; turns the page kChangedColour if the page got its way
  Reader reader;
  std::initializer_list<const char*> keys = {};
  Rgb page = kHomeColour;  // what the page shows afterwards
};

void PrintTo(const ForeignCase& c, std::ostream* out) { *out << c.name; }

std::string Covering(const std::string& tag, const std::string& attributes) {
  std::ostringstream block;
  block << "<" << tag << " " << attributes << " style=\"position:absolute;left:" << kLinkArea.x
        << "px;top:" << kLinkArea.y << "px;width:" << kLinkArea.width << "px;height:" << kLinkArea.height << "px\"></"
        << tag << ">";
  return block.str();
}

constexpr const char* kChange = "document.body.style.background = '#303090'";

// A moment after the reader's click, the page says what its input holds: a file, or a change
// it was told of, turn it kChangedColour.
const std::string kFileInput =
    Covering("input", "type=file id=file onclick=\"setTimeout(Report, 500)\" onchange=\"changed = true\"") +
    "<script>let changed = false;"
    "function Report() { const got = changed || document.getElementById('file').files.length > 0;"
    " document.body.style.background = got ? '#303090' : '#309030'; }</script>";

const ForeignCase kForeign[] = {
    {"FileInput", kFileInput, Reader::kClicksTheBlock, {}, kNoFileColour},
    {"ColourInput",
     Covering("input", std::string("type=color oninput=\"") + kChange + "\" onchange=\"" + kChange + "\""),
     Reader::kClicksTheBlock},
    {"FullScreen",
     Covering("div",
              std::string("onclick=\"document.documentElement.requestFullscreen().then(() => { ") + kChange + " })\""),
     Reader::kClicksTheBlock},
    {"InspectorKeys", "", Reader::kPressesKeys, {"Control_L", "Shift_L", "I"}},
    {"InspectorKeysOnTheWidgets", "", Reader::kPressesKeys, {"Control_L", "Shift_L", "D"}},
};

class ForeignWindowTest : public KitobTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignWindowTest, NoWindowOpensAndTheWindowStaysAsItWas) {
  const ForeignCase& c = GetParam();
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour, c.block)}}));
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
  const Rect geometry = GeometryOnScreen(display(), window());
  const std::vector<std::string> states = WindowStates(display(), window());
  if (c.reader == Reader::kClicksTheBlock) {
    ClickAt(kLinkClickX, kLinkClickY);
  } else {
    ASSERT_TRUE(Focus());
    PressKeys(c.keys);
  }
  std::this_thread::sleep_for(kOpeningTime);
  EXPECT_EQ(ClientsOfProcess(display(), program().pid()).size(), 1u) << "windows of the program";
  EXPECT_EQ(PixelAt(kPageProbeX, kPageProbeY), c.page) << "the page got what it asked for";
  EXPECT_EQ(GeometryOnScreen(display(), window()), geometry);
  EXPECT_EQ(WindowStates(display(), window()), states);
  EXPECT_EQ(EntriesUnder(program().home()), std::vector<std::string>{});
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Windows, ForeignWindowTest, ::testing::ValuesIn(kForeign),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
