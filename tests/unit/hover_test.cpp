/*
 * Moves a scripted pointer over the viewer's toolbar and checks which captions change colour,
 * which controls repaint and which archive is read ahead. Each test calls Start() first, since it
 * brings up the window the pointer acts on. The outcome is then read from Colours(), the
 * invalidation counts or the engine's lists of opened files.
 */
#include "ViewerFixture.h"

using namespace vcl;

namespace {

// A pointer path over the toolbar, in its coordinates: 'm' moves, 'p' presses and 'r' releases
// the left button. Buttons lie at x 16-152, 184-320, 360-512, 544-672, 696-808 and y 24-48.
struct Step {
  char what;
  int x, y;
};
struct HoverCase {
  const char* name;
  std::vector<Step> path;
  // One letter per button from left to right, A for aqua and F for fuchsia: after a move to x 250,
  // inside 184-320, the second letter is A.
  std::string colours;
};

class Hover : public ViewerTest, public testing::WithParamInterface<HoverCase> {};

// Colours are compared once, after the last step, so a path shows what its earlier moves left
// behind. Going from x 80 straight to 250 sends no move over the gap, so the first button stays
// aqua beside the second: "AAFFF".
TEST_P(Hover, CaptionColoursFollowThePointer) {
  Start();
  for (const Step& step : GetParam().path) {
    if (step.what == 'm') MoveTo(step.x, step.y);
    if (step.what == 'p') Press(step.x, step.y);
    if (step.what == 'r') Release(step.x, step.y);
  }
  EXPECT_EQ(Colours(), GetParam().colours);
}

// While the left button is held, moves go to the control that was pressed, wherever the pointer
// is. After a press at x 250 a move to 430 colours the second caption, not the third; once
// released, a move to 431 colours the third as well, giving "FAAFF".
INSTANTIATE_TEST_SUITE_P(
    Paths, Hover,
    testing::Values(
        HoverCase{"OverAButton", {{'m', 80, 36}}, "AFFFF"},
        HoverCase{"ThenOverTheGap", {{'m', 80, 36}, {'m', 170, 36}}, "FFFFF"},
        HoverCase{"JumpFromButtonToButton", {{'m', 80, 36}, {'m', 250, 36}}, "AAFFF"},
        HoverCase{"EveryButtonInTurnWithoutTheGaps",
                  {{'m', 80, 36}, {'m', 250, 36}, {'m', 430, 36}, {'m', 600, 36}, {'m', 750, 36}},
                  "AAAAA"},
        HoverCase{"BelowTheButtonsIsBackground", {{'m', 80, 36}, {'m', 80, 55}}, "FFFFF"},
        HoverCase{"DragFromAButtonColoursOnlyThatButton",
                  {{'m', 80, 36}, {'m', 170, 36}, {'p', 250, 36}, {'m', 170, 36}, {'m', 430, 36}, {'m', 600, 10}},
                  "FAFFF"},
        HoverCase{"DragFromTheBackgroundOntoAButtonLeavesItFuchsia",
                  {{'p', 170, 36}, {'m', 250, 36}, {'m', 430, 36}}, "FFFFF"},
        HoverCase{"DragFromTheBackgroundOverThePageTurnsAllFuchsia",
                  {{'m', 80, 36}, {'m', 250, 36}, {'p', 170, 5}, {'m', 80, 300}}, "FFFFF"},
        HoverCase{"AfterTheReleaseMovesAreRoutedByPositionAgain",
                  {{'p', 250, 36}, {'m', 430, 36}, {'r', 430, 36}, {'m', 431, 36}}, "FAAFF"}),
    [](const testing::TestParamInfo<HoverCase>& info) { return info.param.name; });

// Only the contents archive is large enough to be worth reading before its button's click.
TEST_F(ViewerTest, ThePointerOnMundarijaOpensTheContentsArchiveAheadAndNoOtherButtonDoes) {
  Start();
  for (const int x : {80, 430, 600, 750}) MoveTo(x, 36);
  EXPECT_EQ(engine->openedAhead, std::vector<std::string>{});
  MoveTo(250, 36);
  ASSERT_FALSE(engine->openedAhead.empty());
  EXPECT_EQ(engine->openedAhead.back(),
            engine->opened.front().substr(0, engine->opened.front().rfind('/')) + "/Mundarija.mht");
  EXPECT_TRUE(engine->opened.size() == 1) << "nothing was opened in the view";
}

// The first move colours the button, so the counts are taken after it; the next two stay within x
// 16-152.
TEST_F(ViewerTest, AMoveThatChangesNoColourRepaintsNothing) {
  Start();
  MoveTo(80, 36);
  const auto before = Invalidations();
  MoveTo(81, 36);
  MoveTo(90, 40);
  for (const auto& [control, native] : backend->natives)
    EXPECT_EQ(native->invalidations, before.at(control)) << control->Name;
}

TEST_F(ViewerTest, AColourChangeRepaintsOnlyThatButton) {
  Start();
  MoveTo(170, 36);
  const auto before = Invalidations();
  MoveTo(430, 36);
  for (const auto& [control, native] : backend->natives)
    if (control == Button(3))
      EXPECT_GT(native->invalidations, before.at(control));
    else
      EXPECT_EQ(native->invalidations, before.at(control)) << control->Name;
}

TEST_F(ViewerTest, LeavingTheToolbarKeepsTheCaptionButDropsTheHoverFrame) {
  Start();
  MoveTo(80, 36);
  EXPECT_TRUE(Button(1)->MouseInControl());
  Form1->GroupBox1->DispatchMouseLeave();
  EXPECT_FALSE(Button(1)->MouseInControl());
  EXPECT_EQ(Colours(), "AFFFF");
}

TEST_F(ViewerTest, AnAquaCaptionIsStillAquaWhenTheToolbarComesBack) {
  Start();
  engine->Show(u"Bob1.html");
  MoveTo(600, 36);
  // This page hides the toolbar and the next one shows it again, with no pointer move between
  // them.
  engine->Show(u"MuALLIFLAR.html");
  engine->Show(u"Bob2.html");
  EXPECT_EQ(Colours(), "FFFAF");
}

TEST_F(ViewerTest, AHeldButtonLooksPressedOnlyWithThePointerOverIt) {
  Start();
  Press(80, 36);
  EXPECT_TRUE(Button(1)->Down());
  MoveTo(80, 200);
  EXPECT_FALSE(Button(1)->Down());
  MoveTo(80, 36);
  EXPECT_TRUE(Button(1)->Down());
  Release(80, 36);
  EXPECT_FALSE(Button(1)->Down());
}

}  // namespace
