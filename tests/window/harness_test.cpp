// Checks of the harness itself against the probe window, so that a failing viewer test can be
// told apart from a harness or screen session that does not work.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include "loopback_listener.h"
#include "probe_colours.h"
#include "window_test.h"

namespace window_test {
namespace {

// Converts at compile time, so the probe's colours can be compared with pixels read from the
// screen.
constexpr Rgb ToRgb(ProbeColour c) { return Rgb{c.r, c.g, c.b}; }
constexpr Rgb kStart = ToRgb(kProbeStartColour);
constexpr Rgb kClicked = ToRgb(kProbeClickedColour);

// Each test starts with the probe running and its start colour already painted at the centre,
// 512,384. Waiting for the colour matters because a window can be on screen before it has drawn
// anything.
class ProbeWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check
    // Launch would run with no working session.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Launch(BookFolder::WithoutFileFolder(PROBE_EXE)));
    ASSERT_TRUE(WaitForPixel(kScreenWidth / 2, kScreenHeight / 2, kStart));
  }
};

// The geometry is that of the client without its frame, so a title bar would move it off 0,0. The
// corners 0,0 and 1023,767 show that the paint reaches the edges too.
TEST_F(ProbeWindowTest, FindsTheWindowOfTheProcessCoveringTheScreen) {
  EXPECT_EQ(GeometryOnScreen(display(), window()), (Rect{0, 0, kScreenWidth, kScreenHeight}));
  EXPECT_TRUE(WaitForPixel(0, 0, kStart));
  EXPECT_TRUE(WaitForPixel(kScreenWidth - 1, kScreenHeight - 1, kStart));
}

TEST_F(ProbeWindowTest, ClickReachesTheWindow) {
  ClickAt(300, 200);
  EXPECT_TRUE(WaitForPixel(kScreenWidth / 2, kScreenHeight / 2, kClicked));
}

// The name becomes the end of the test's name, as in ClickReachesTheWindowAsThatButton/Middle, so
// it must be unique and made of letters, digits or underscores.
struct ButtonCase {
  const char* name;
  MouseButton button;
  Rgb colour;
};

// GoogleTest finds this by its argument's namespace; otherwise it would print the struct as raw
// bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.name; }

// Adds only the parameter interface, since TestWithParam would bring in a second Test base.
class ProbeButtonTest : public ProbeWindowTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ProbeButtonTest, ClickReachesTheWindowAsThatButton) {
  ClickAt(300, 200, GetParam().button);
  EXPECT_TRUE(WaitForPixel(kScreenWidth / 2, kScreenHeight / 2, GetParam().colour));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ProbeButtonTest,
    ::testing::Values(ButtonCase{"Middle", MouseButton::kMiddle, ToRgb(kProbeMiddleClickedColour)},
                      ButtonCase{"Right", MouseButton::kRight, ToRgb(kProbeRightClickedColour)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProbeWindowTest, AltF4ClosesTheFocusedWindowThroughTheWindowManager) {
  // The window manager closes the window that has the focus, so the keys must wait for it.
  ASSERT_TRUE(Focus());
  PressKeys({"Alt_L", "F4"});
  EXPECT_TRUE(ExitsWith(0));
}

TEST_F(ProbeWindowTest, ScreenshotIsAPngOfTheScreen) {
  const auto file = SaveScreenshot();
  g_autoptr(GError) error = nullptr;
  g_autoptr(GdkPixbuf) picture = gdk_pixbuf_new_from_file(file.c_str(), &error);
  // The error is set only when loading fails, and the message is evaluated only then.
  ASSERT_NE(picture, nullptr) << error->message;
  EXPECT_EQ(gdk_pixbuf_get_width(picture), kScreenWidth);
  EXPECT_EQ(gdk_pixbuf_get_height(picture), kScreenHeight);
  // Rows may be padded, so the offset uses the rowstride. With 3 channels and a rowstride of 3072,
  // it is 384 * 3072 + 512 * 3 = 1181184.
  const guchar* middle = gdk_pixbuf_get_pixels(picture) +
                         (kScreenHeight / 2) * gdk_pixbuf_get_rowstride(picture) +
                         (kScreenWidth / 2) * gdk_pixbuf_get_n_channels(picture);
  EXPECT_EQ((Rgb{middle[0], middle[1], middle[2]}), kStart);
  std::filesystem::remove(file);
}

// Needs no screen session, hence TEST and not the fixture: the empty Surroundings name no display.
TEST(ProbeWithoutDisplayTest, ExitsWithOneAndAMessage) {
  const auto book = BookFolder::WithoutFileFolder(PROBE_EXE);
  RunningProgram program(book, Surroundings{});
  EXPECT_EQ(program.WaitForExit(kTimeout), 1);
  EXPECT_NE(program.ErrorOutput(), "");
}

// The listener is what tells a program that stays off the network from one that reaches it.
TEST(LoopbackListenerTest, SeesAConnectionAndWhatItSent) {
  LoopbackListener listener;
  EXPECT_EQ(listener.Connections(), std::vector<std::string>{});

  g_autoptr(GSocketClient) client = g_socket_client_new();
  g_autoptr(GSocketConnection) connection =
      g_socket_client_connect_to_host(client, "127.0.0.1", listener.port(), nullptr, nullptr);
  ASSERT_NE(connection, nullptr);
  const char request[] = "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // The size leaves out the terminating null, which is not part of the request.
  g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connection)), request,
                            sizeof request - 1, nullptr, nullptr, nullptr);
  std::vector<std::string> seen;
  // The listener may note the request a little later, so it is polled. The match demands exactly
  // one connection, shown by its request line without the Host header, while the client still
  // holds it open.
  EXPECT_TRUE(WaitUntil([&] { return (seen = listener.Connections()) ==
                                     std::vector<std::string>{"GET /probe HTTP/1.1"}; },
                        kTimeout))
      << "seen: " << testing::PrintToString(seen);
}

}  // namespace
}  // namespace window_test
