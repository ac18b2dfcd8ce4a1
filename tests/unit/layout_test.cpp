/*
 * Checks where the form's controls land for several text heights, for a denser screen and for a
 * wider window. The design belongs to a text height of 13, and a different measured height scales
 * toolbar, buttons and caption size by the ratio of the two.
 */
#include "ViewerFixture.h"

using namespace vcl;

namespace {

struct ScaleCase {
  int textHeight;   // what "0" measures in the window's font on this screen
  int toolbarHeight;
  TRect firstButton;
  int captionPoints;
};

class Scaling : public ViewerTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(Scaling, TheFormScalesByItsMeasuredTextHeight) {
  Start(GetParam().textHeight);
  EXPECT_EQ(Form1->GroupBox1->BoundsRect(), (TRect{0, 0, 1024, GetParam().toolbarHeight}));
  EXPECT_EQ(Form1->SpeedButton1->BoundsRect(), GetParam().firstButton);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(Button(n)->Font.Size(), GetParam().captionPoints);
  EXPECT_EQ(Form1->WebBrowser1->BoundsRect(), (TRect{0, GetParam().toolbarHeight, 1024, 768}));
  EXPECT_EQ(Form1->Edit1->Height(), 21);
}

// Edges are scaled and rounded, not widths: at 16 the right edge is 153 * 16 / 13 = 188.3, so 188,
// whereas scaling the width of 137 would give 169 and an edge at 189.
INSTANTIATE_TEST_SUITE_P(TextHeights, Scaling,
                         testing::Values(ScaleCase{13, 65, {16, 24, 153, 49}, 12},
                                         ScaleCase{16, 80, {20, 30, 188, 60}, 15},
                                         ScaleCase{14, 70, {17, 26, 165, 53}, 13}));

TEST_F(ViewerTest, UnscaledButtonsKeepTheirDesignedPlacesOnAWideToolbar) {
  Start();
  const std::vector<TRect> designed = {
      {16, 24, 153, 49}, {184, 24, 321, 49}, {360, 24, 513, 49}, {544, 24, 673, 49}, {696, 24, 809, 49}};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(Button(n)->BoundsRect(), designed[n - 1]) << n;
  EXPECT_EQ(Form1->GroupBox1->Width(), 1024);
  // A wider window stretches the toolbar but neither moves nor widens its buttons.
  Form1->ClientResized(1600, 900);
  EXPECT_EQ(Form1->GroupBox1->Width(), 1600);
  EXPECT_EQ(Button(5)->BoundsRect(), designed[4]);
}

TEST_F(ViewerTest, ADenserScreenEnlargesTheWindowFontBeforeMeasuring) {
  Start(13, 120);
  EXPECT_EQ(Form1->Font.Height(), -14);
  // -14 pixels measure 16 here, so everything grows by 16/13.
  EXPECT_EQ(Form1->GroupBox1->Height(), 80);
}

TEST_F(ViewerTest, Edit1LiesOutsideTheToolbarWhateverTheScale) {
  for (int textHeight : {13, 16, 20}) {
    Start(textHeight);
    const TRect edit = Form1->Edit1->BoundsRect();
    EXPECT_TRUE(edit.Right <= 0 || edit.Bottom <= 0) << textHeight;
    // Ends this round's program before the next Start(). gtest calls TearDown() once more after
    // the test, so it has to bear a second call.
    TearDown();
  }
}

}  // namespace
