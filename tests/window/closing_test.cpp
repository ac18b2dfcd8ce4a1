// How the viewer ends, and that it leaves nothing behind.
#include <filesystem>
#include <optional>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kHomeColour{0xc0, 0x40, 0x40};
constexpr Rgb kChapterColour{0x40, 0xa0, 0x40};

class ClosingTest : public KitobTest {};

TEST_F(ClosingTest, AltF4EndsTheProgramWithCodeZero) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour)}}));
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
  EXPECT_TRUE(CloseWithAltF4());
}

TEST_F(ClosingTest, ARunWritesNothingAndSaysNothing) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", OneColourPage(kChapterColour)}}));
  const auto book_before = EntriesUnder(book().folder());
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
  ASSERT_TRUE(FollowLinkTo(kChapterColour));
  ASSERT_TRUE(CloseWithAltF4());
  EXPECT_EQ(EntriesUnder(program().home()), std::vector<std::string>{});
  EXPECT_EQ(EntriesUnder(program().temp()), std::vector<std::string>{});
  EXPECT_EQ(EntriesUnder(book().folder()), book_before);
  EXPECT_EQ(program().ErrorOutput(), "");
}

// A display name that no X server on this machine answers to.
std::string UnusedDisplay() {
  for (int number = 1000;; ++number) {
    const auto lock = "/tmp/.X" + std::to_string(number) + "-lock";
    const auto socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (!std::filesystem::exists(lock) && !std::filesystem::exists(socket)) {
      return ":" + std::to_string(number);
    }
  }
}

struct NoDisplayCase {
  const char* name;
  std::optional<std::string> display;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, ExitsWithCodeOneAndSaysWhy) {
  const auto book = BookFolder::WithPages(KITOB_EXE, {{"Index.html", OneColourPage(kHomeColour)}});
  RunningProgram program(book, Surroundings{.display = GetParam().display, .bus_address = {}});
  EXPECT_EQ(program.WaitForExit(kTimeout), 1);
  const std::string said = program.ErrorOutput();
  EXPECT_NE(said.find("Kitobni ochib bo'lmadi: ekran topilmadi."), std::string::npos) << said;
  EXPECT_NE(said.find("Cannot open a display"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest,
                         ::testing::Values(NoDisplayCase{"Unset", std::nullopt},
                                           NoDisplayCase{"PointingNowhere", UnusedDisplay()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
