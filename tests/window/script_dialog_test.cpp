// A page's alert, confirm and prompt come in a window of the viewer's own, titled as the
// program, that never holds the toolbar; a page that raises one after another can be
// stopped, and the reader's answer reaches the page.
#include <sstream>
#include <thread>
#include <vector>

#include "kitob_window_test.h"

namespace window_test {
namespace {

constexpr Rgb kAnsweredColour{0x30, 0x30, 0x90};
constexpr Rgb kYesColour{0x20, 0x90, 0x90};
constexpr Rgb kNoColour{0x90, 0x20, 0x60};
// The web view takes a page that does not answer for three seconds for hung.
constexpr std::chrono::milliseconds kLongerThanAHangTakes{5000};

// One alert after another, for good; once twenty have been answered, the page says so.
std::string AlertAfterAlert(Rgb after_twenty) {
  std::ostringstream script;
  script << "<script>let answered = 0;"
            "function again() { alert('Salom'); if (++answered == 20) document.body.style.background = '"
         << after_twenty << "'; setTimeout(again, 50); }"
         << "setTimeout(again, 300);</script>";
  return script.str();
}

// The page shows the reader's answer as its colour.
std::string Asking(const std::string& question) {
  std::ostringstream script;
  script << "<script>setTimeout(() => { document.body.style.background = " << question << " ? '" << kYesColour
         << "' : '" << kNoColour << "'; }, 300);</script>";
  return script.str();
}

// Clearly darker than the dialog's background: a button's border, not its shadow.
bool IsEdge(Rgb c, Rgb background) {
  return background.r - c.r >= 20 && background.g - c.g >= 20 && background.b - c.b >= 20;
}

// The dialog's buttons, left to right, from the lowest line of its picture that holds
// anything: their bottom edges, which no text reaches.
std::vector<Spot> ButtonsOf(const Image& dialog) {
  const Rect& a = dialog.area();
  const Rgb background = dialog.At(a.x, a.bottom() - 1);
  for (int y = a.bottom() - 1; y >= a.y; --y) {
    std::vector<Spot> buttons;
    int start = -1;
    for (int x = a.x; x <= a.right(); ++x) {
      const bool edge = x < a.right() && IsEdge(dialog.At(x, y), background);
      if (edge && start < 0) start = x;
      if (!edge && start >= 0) {
        buttons.push_back({(start + x - 1) / 2, y - 10});
        start = -1;
      }
    }
    if (!buttons.empty()) return buttons;
  }
  return {};
}

enum class Answer { kStop, kCancel, kOk };

class ScriptDialogTest : public KitobTest {
 protected:
  std::vector<Window> Dialogs() {
    std::vector<Window> dialogs;
    for (Window w : ClientsOfProcess(display(), program().pid())) {
      if (w != window()) dialogs.push_back(w);
    }
    return dialogs;
  }
  // The one window beside the main one, once it shows its buttons.
  ::testing::AssertionResult WaitForDialog(size_t button_count) {
    std::vector<Window> dialogs;
    std::vector<Spot> buttons;
    const bool shown = WaitUntil(
        [&] {
          dialogs = Dialogs();
          if (dialogs.size() != 1) return false;
          buttons = ButtonsOf(Grab(GeometryOnScreen(display(), dialogs[0])));
          return buttons.size() == button_count;
        },
        kTimeout);
    if (!shown) {
      return ::testing::AssertionFailure() << dialogs.size() << " windows beside the main one, showing "
                                           << buttons.size() << " buttons, not one with " << button_count;
    }
    dialog_ = dialogs[0];
    buttons_ = buttons;
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult WaitForNoDialog(std::chrono::milliseconds timeout = kTimeout) {
    if (WaitUntil([&] { return Dialogs().empty(); }, timeout)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a window beside the main one stays open after " << timeout.count()
                                         << " ms";
  }
  // The buttons, left to right: stop the page's dialogs, then cancel, if there is one, then OK.
  void Press(Answer answer) const {
    switch (answer) {
      case Answer::kStop: return ClickAt(buttons_.front());
      case Answer::kCancel: return ClickAt(buttons_[buttons_.size() - 2]);
      case Answer::kOk: return ClickAt(buttons_.back());
    }
  }
  Window dialog() const { return dialog_; }

 private:
  Window dialog_ = None;
  std::vector<Spot> buttons_;
};

TEST_F(ScriptDialogTest, AnAlertComesTitledAsTheProgramAndTheToolbarGoesOnAndClosesIt) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", OneColourPage(kChapterColour, AlertAfterAlert(kAnsweredColour))},
                               {"Mundarija.mht", OneColourArchive(kContentsColour)}}));
  ASSERT_TRUE(WaitForPage(kHomeColour, Toolbar::kHidden));
  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForDialog(2)) << " for the alert";
  EXPECT_EQ(WindowTitle(display(), dialog()), "kitob");
  ASSERT_TRUE(WaitForToolbar());
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kChapterColour)) << " beside the dialog";
  const std::set<pid_t> web_processes = WebProcesses();

  ClickButton(2);
  EXPECT_TRUE(WaitForPage(kContentsColour, Toolbar::kShown)) << " with a dialog open";
  EXPECT_TRUE(WaitForNoDialog());
  // A page held by its dialog would be taken for hung and ended, seconds later.
  EXPECT_EQ(WebProcesses(), web_processes) << "the web process was ended on the way";
  EXPECT_TRUE(SaidNothing());
}

TEST_F(ScriptDialogTest, TheReaderStopsAPageThatRaisesAlertAfterAlertAndTheNextPageMayAskAgain) {
  // The start page hides the toolbar: stopping its dialogs is the reader's way on.
  ASSERT_TRUE(LaunchWithPages(
      {{"Index.html",
        OneColourPage(kHomeColour, LinkBlock("Bob1.html", kLinkArea) + AlertAfterAlert(kAnsweredColour))},
       {"Bob1.html", OneColourPage(kChapterColour, Asking("confirm('Davom etamizmi?')"))}}));
  ASSERT_TRUE(WaitForDialog(2)) << " for the first alert";
  Press(Answer::kStop);
  ASSERT_TRUE(WaitForPage(kAnsweredColour, Toolbar::kHidden)) << ": the page's alerts go on unanswered";
  EXPECT_TRUE(PageStays(kAnsweredColour, Toolbar::kHidden));
  EXPECT_TRUE(Dialogs().empty()) << "a dialog after the reader stopped them";

  ClickAt(kLinkClickX, kLinkClickY);
  ASSERT_TRUE(WaitForDialog(3)) << " for the next page's question";
  Press(Answer::kOk);
  EXPECT_TRUE(WaitForPage(kYesColour, Toolbar::kShown));
  EXPECT_TRUE(SaidNothing());
}

TEST_F(ScriptDialogTest, AClickOnThePageBesideItsQuestionLeavesBoth) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour, Asking("confirm('Davom etamizmi?')"))}}));
  ASSERT_TRUE(WaitForDialog(3));
  const std::set<pid_t> web_processes = WebProcesses();
  ClickAt(kPageProbeX, kPageProbeY);
  // A page waiting for its answer answers nothing else, yet is not hung.
  std::this_thread::sleep_for(kLongerThanAHangTakes);
  EXPECT_EQ(Dialogs().size(), 1u) << "windows beside the main one";
  EXPECT_EQ(WebProcesses(), web_processes) << "the web process was ended";
  Press(Answer::kOk);
  EXPECT_TRUE(WaitForPage(kYesColour, Toolbar::kHidden));
  EXPECT_TRUE(SaidNothing());
}

// A page that raises alert after alert with no pause keeps no reader who has asked for another
// page: its dialog is gone within 1 s of the click on the toolbar, and the toolbar's page, or
// the page of the link he clicked, shows within 5 s (the web process the page holds is ended,
// and a new one, which a busy machine is slow to start, shows the page).
constexpr std::chrono::milliseconds kAnswerTime{1000};
constexpr std::chrono::milliseconds kLeavingTime{5000};
constexpr const char* kEndlessAlerts = "for (;;) alert('Salom');";

enum class Leaving { kByTheToolbar, kByALink };

struct LeavingCase {
  const char* name;
  Leaving leaving;
};

void PrintTo(const LeavingCase& c, std::ostream* out) { *out << c.name; }

class LeavingTest : public ScriptDialogTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingTest, TheMoveGoesThrough) {
  const bool by_link = GetParam().leaving == Leaving::kByALink;
  // Led by a link, the page starts its alerts only once the reader has clicked it.
  const std::string chapter =
      by_link ? OneColourPage(kChapterColour, "<a onclick=\"setTimeout(() => { " + std::string(kEndlessAlerts) +
                                                  " })\" " + LinkBlock("Bob2.html", kLinkArea).substr(3))
              : OneColourPage(kChapterColour,
                              "<script>setTimeout(() => { " + std::string(kEndlessAlerts) + " }, 300);</script>");
  ASSERT_TRUE(LaunchWithPages({{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                               {"Bob1.html", chapter},
                               {"Bob2.html", OneColourPage(kAnsweredColour)},
                               {"Mundarija.mht", OneColourArchive(kContentsColour)}}));
  ASSERT_TRUE(LeaveHomeForChapter(kHomeColour, kChapterColour));
  if (by_link) {
    ClickAt(kLinkClickX, kLinkClickY);
  } else {
    ASSERT_TRUE(WaitForDialog(2)) << " for the first alert";
    ClickButton(2);
    EXPECT_TRUE(WaitForNoDialog(kAnswerTime));
  }
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, by_link ? kAnsweredColour : kContentsColour, kLeavingTime));
  EXPECT_TRUE(Dialogs().empty()) << "a dialog of the page left";
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTest,
                         ::testing::Values(LeavingCase{"ByTheToolbar", Leaving::kByTheToolbar},
                                           LeavingCase{"ByALink", Leaving::kByALink}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
  const char* name;
  const char* question;
  Answer answer;
  Rgb page_colour;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class AnswerTest : public ScriptDialogTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, ReachesThePage) {
  const AnswerCase& c = GetParam();
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour, Asking(c.question))}}));
  ASSERT_TRUE(WaitForDialog(3));
  Press(c.answer);
  EXPECT_TRUE(WaitForPage(c.page_colour, Toolbar::kHidden));
  EXPECT_TRUE(WaitForNoDialog());
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(
    Questions, AnswerTest,
    ::testing::Values(AnswerCase{"ConfirmOk", "confirm('Davom etamizmi?')", Answer::kOk, kYesColour},
                      AnswerCase{"ConfirmCancel", "confirm('Davom etamizmi?')", Answer::kCancel, kNoColour},
                      AnswerCase{"ConfirmStop", "confirm('Davom etamizmi?')", Answer::kStop, kNoColour},
                      // The answer is the text the prompt was opened with.
                      AnswerCase{"PromptOk", "prompt('Ismingiz?', 'Aziz') === 'Aziz'", Answer::kOk, kYesColour},
                      AnswerCase{"PromptCancel", "prompt('Ismingiz?', 'Aziz') === null", Answer::kCancel,
                                 kYesColour}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test

namespace window_test {
namespace {

struct PromptKeysCase {
  const char* name;
  std::initializer_list<const char*> keys;
};

void PrintTo(const PromptKeysCase& c, std::ostream* out) { *out << c.name; }

const PromptKeysCase kPromptKeys[] = {
    {"EmojiChooser", {"Control_L", "period"}},
    {"EmojiChooserOtherKey", {"Control_L", "semicolon"}},
    {"TextMenu", {"Shift_L", "F10"}},
    {"MenuKey", {"Menu"}},
    {"UnicodeEntry", {"Control_L", "Shift_L", "U"}},
};

class PromptKeysTest : public ScriptDialogTest, public ::testing::WithParamInterface<PromptKeysCase> {};

// The toolkit's emoji chooser, text menu and Unicode entry do not open on the prompt's field,
// where they would take the reader's next key and click for themselves: the letter typed next
// goes into the field, and the click on OK answers with it.
TEST_P(PromptKeysTest, OpenNothingAndTheNextKeyAndClickGoToThePrompt) {
  ASSERT_TRUE(
      LaunchWithPages({{"Index.html", OneColourPage(kHomeColour, Asking("prompt('Ismingiz?', 'Aziz') === 'k'"))}}));
  ASSERT_TRUE(WaitForDialog(3));
  RequestActivation(display(), dialog());
  ASSERT_TRUE(WaitUntil([&] { return HasInputFocus(display(), dialog()); }, kTimeout)) << "the prompt has no keys";
  PressKeys(GetParam().keys);
  PressKeys({"k"});  // in place of the text, which the prompt opens with chosen
  Press(Answer::kOk);
  EXPECT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kYesColour, kAnswerTime));
  EXPECT_TRUE(WaitForNoDialog(kAnswerTime));
  EXPECT_TRUE(SaidNothing());
}

INSTANTIATE_TEST_SUITE_P(Keys, PromptKeysTest, ::testing::ValuesIn(kPromptKeys),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
