// A document of the book that the viewer does not show itself: a page of ours offers to open it,
// and the reader's press on its button starts the desktop's program for the file's type on the
// file where it lies. No page of the book can start a program, not even on the reader's click.
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "TempFolder.h"
#include "kitob_window_test.h"

namespace window_test {
namespace {

// The offer's button, on our white page.
constexpr Rgb kButtonColour{0x2b, 0x6c, 0xb0};
// A program would have been started by then.
constexpr std::chrono::milliseconds kSettleTime{2000};

// An OLE2 compound file's signature: what the desktop takes a .doc for, by name and by content.
const std::string kDocBytes = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');

// The start of a Windows program: the desktop may well have a program that runs it.
const std::string kWindowsProgramBytes = std::string("MZ\x90\0\x03\0\0\0", 8) + std::string(120, '\0');

// The desktop of the test's own: its default program for Word documents is a script that
// notes each file it is started on, and, as a reader's program would, stays open when asked to.
class TestDesktop {
 public:
  explicit TestDesktop(bool staysOpen = false) {
    const std::string script =
        folder_.Write("opener", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + Noted() + "'\n" +
                                    (staysOpen ? "echo $$ > '" + folder_.Path() + "/pid'\nexec sleep 60\n" : ""));
    chmod(script.c_str(), 0755);
    folder_.Write("data/applications/kitob-test-opener.desktop",
                  "[Desktop Entry]\nType=Application\nName=Opener\nExec=" + script +
                      " %f\nMimeType=application/msword;application/x-ole-storage;application/x-ms-dos-executable;\n");
    folder_.Write("config/mimeapps.list",
                  "[Default Applications]\napplication/msword=kitob-test-opener.desktop\n"
                  "application/x-ole-storage=kitob-test-opener.desktop\n"
                  "application/x-ms-dos-executable=kitob-test-opener.desktop\n");
  }
  std::vector<std::string> Environment() const {
    return {"XDG_DATA_HOME=" + folder_.Path() + "/data", "XDG_CONFIG_HOME=" + folder_.Path() + "/config"};
  }
  // The files the program was started on, one a line.
  std::string Opened() const {
    std::ifstream in(Noted());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The program that stays open, once it has started.
  pid_t Started() const {
    pid_t pid = 0;
    std::ifstream(folder_.Path() + "/pid") >> pid;
    return pid;
  }

 private:
  std::string Noted() const { return folder_.Path() + "/opened.txt"; }
  TempFolder folder_{"desktop"};
};

// The middle of the area of one colour below the toolbar.
std::optional<Spot> Find(const Image& screen, Rgb colour) {
  int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
  for (int y = kToolbarHeight; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (screen.At(x, y) != colour) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return Spot{(left + right) / 2, (top + bottom) / 2};
}

class OpenWithProgramTest : public KitobTest {
 protected:
  explicit OpenWithProgramTest(bool programStaysOpen = false) : desktop_(programStaysOpen) {}
  ::testing::AssertionResult LaunchOn(const std::string& index) {
    Surroundings surroundings = SessionSurroundings();
    surroundings.environment = desktop_.Environment();
    return LaunchIn(BookFolder::WithPages(KITOB_EXE, {{"Index.html", index},
                                                      {"Hujjat/Reja.doc", kDocBytes},
                                                      {"Hujjat/\xD0\xA0\xD0\xB5\xD0\xB6\xD0\xB0.doc", kDocBytes},
                                                      {"Hujjat/Kitob.qqq", std::string("\0\x01\x02\xff", 4)},
                                                      {"Hujjat/Setup.exe", kWindowsProgramBytes}}),
                    surroundings);
  }
  std::optional<Spot> WaitForButton() const {
    std::optional<Spot> button;
    WaitUntil([&] { return bool(button = Find(GrabScreen(display()), kButtonColour)); }, kTimeout);
    return button;
  }
  TestDesktop desktop_;
};

struct OfferCase {
  const char* name;
  const char* link;  // as books spelt it: in other letter case, with "\\", in windows-1251
  const char* file;  // in Hujjat/
};

void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }

const OfferCase kOffers[] = {
    {"LetterCase", "hujjat/REJA.doc", "Reja.doc"},
    {"Backslash", "Hujjat\\Reja.doc", "Reja.doc"},
    {"Windows1251Name", "Hujjat/%D0%E5%E6%E0.doc", "\xD0\xA0\xD0\xB5\xD0\xB6\xD0\xB0.doc"},
};

class OfferTest : public OpenWithProgramTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, TheReadersPressOnTheOfferOpensTheFileWhereItLies) {
  ASSERT_TRUE(LaunchOn(PageLinkingTo(kHomeColour, GetParam().link)));
  const auto before = EntriesUnder(book().folder());
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForOwnPage());
  std::optional<Spot> button = WaitForButton();
  ASSERT_TRUE(button) << "the page has no button";
  std::this_thread::sleep_for(kSettleTime);
  EXPECT_EQ(desktop_.Opened(), "") << "a program started before the reader pressed the button";
  ClickAt(*button);
  const std::string document = (book().folder() / "File" / "Hujjat" / GetParam().file).string();
  EXPECT_TRUE(WaitUntil([&] { return desktop_.Opened() == document + "\n"; }, kTimeout)) << desktop_.Opened();
  EXPECT_EQ(EntriesUnder(book().folder()), before) << "something was saved in the book";
  EXPECT_EQ(EntriesUnder(program().home()), std::vector<std::string>{}) << "something was saved in HOME";
}

INSTANTIATE_TEST_SUITE_P(Links, OfferTest, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenWithProgramTest, AFileNoProgramTakesGetsAPageSayingSo) {
  ASSERT_TRUE(LaunchOn(PageLinkingTo(kHomeColour, "Hujjat/Kitob.qqq")));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  std::optional<Spot> button = WaitForButton();
  ASSERT_TRUE(button) << "the page has no button";
  ClickAt(*button);
  EXPECT_TRUE(WaitUntil([&] { return !Find(GrabScreen(display()), kButtonColour); }, kTimeout))
      << "the offer stays as if the file had opened";
  EXPECT_TRUE(WaitForOwnPage());
  EXPECT_EQ(desktop_.Opened(), "");
}

TEST_F(OpenWithProgramTest, AProgramOfTheBookIsNeverOfferedNorStarted) {
  ASSERT_TRUE(LaunchOn(PageLinkingTo(kHomeColour, "Hujjat/Setup.exe")));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForOwnPage());
  std::this_thread::sleep_for(kSettleTime);
  EXPECT_FALSE(Find(GrabScreen(display()), kButtonColour)) << "a program of the book is offered to be started";
  EXPECT_EQ(desktop_.Opened(), "");
}

enum class Ending { kChiqish, kSigterm };

class OpenedProgramTest : public OpenWithProgramTest, public ::testing::WithParamInterface<Ending> {
 public:
  OpenedProgramTest() : OpenWithProgramTest(true) {}
};

// The program the reader opened a document with is his, not the book's: closing the book ends
// the engine's helpers and leaves it open.
TEST_P(OpenedProgramTest, OutlivesTheBook) {
  ASSERT_TRUE(LaunchOn(PageLinkingTo(kHomeColour, "Hujjat/Reja.doc")));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  std::optional<Spot> button = WaitForButton();
  ASSERT_TRUE(button) << "the page has no button";
  ClickAt(*button);
  pid_t opened = 0;
  ASSERT_TRUE(WaitUntil([&] { return (opened = desktop_.Started()) > 0; }, kTimeout)) << "no program started";
  if (GetParam() == Ending::kChiqish) {
    ClickButton(5);
  } else {
    kill(program().pid(), SIGTERM);
  }
  EXPECT_TRUE(ExitsWith(0, std::chrono::milliseconds(2000)));
  EXPECT_EQ(kill(opened, 0), 0) << "the reader's program ended with the book";
  kill(opened, SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Endings, OpenedProgramTest, ::testing::Values(Ending::kChiqish, Ending::kSigterm),
                         [](const auto& info) { return info.param == Ending::kChiqish ? "Chiqish" : "Sigterm"; });

struct NoPressCase {
  const char* name;
  std::string index;  // a page that tries to start the program by way of the offer's button
  bool reader_clicks;
};

void PrintTo(const NoPressCase& c, std::ostream* out) { *out << c.name; }

// A link of the book's own to the button's address, and a link that a script follows.
std::string Link(const std::string& more) {
  std::ostringstream link;
  link << "<a id=l href='kitob-open:' " << more << " style='position:absolute;display:block;left:" << kLinkArea.x
       << "px;top:" << kLinkArea.y << "px;width:" << kLinkArea.width << "px;height:" << kLinkArea.height << "px'></a>";
  return link.str();
}

const NoPressCase kNoPress[] = {
    {"BookLinkToTheButtonsAddress", OneColourPage(kHomeColour, Link("")), true},
    {"ScriptClickOnSuchALink",
     OneColourPage(kHomeColour,
                   Link("") + "<script>setTimeout(() => document.getElementById('l').click(), 300)</script>"),
     false},
    {"ScriptGoingThereOnTheReadersClick",
     OneColourPage(kHomeColour, Link("onclick=\"location = 'kitob-open:'; return false\"")), true},
};

class NoPressTest : public OpenWithProgramTest, public ::testing::WithParamInterface<NoPressCase> {};

TEST_P(NoPressTest, StartsNoProgram) {
  ASSERT_TRUE(LaunchOn(GetParam().index));
  if (GetParam().reader_clicks) {
    ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
    ClickAt(kLinkClickX, kLinkClickY);
  }
  std::this_thread::sleep_for(kSettleTime * 2);
  EXPECT_EQ(desktop_.Opened(), "");
}

INSTANTIATE_TEST_SUITE_P(Pages, NoPressTest, ::testing::ValuesIn(kNoPress),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
