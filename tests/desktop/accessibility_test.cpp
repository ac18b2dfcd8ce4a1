// What assistive technology sees of the viewer: the application by its name, and the toolbar's
// buttons as buttons named by their captions that never take the keyboard focus.
#include <atspi/atspi.h>

#include <string>
#include <vector>

#include "window_test.h"

// libatspi declares no cleanups of its own for g_autoptr.
G_DEFINE_AUTOPTR_CLEANUP_FUNC(AtspiAccessible, g_object_unref)
G_DEFINE_AUTOPTR_CLEANUP_FUNC(AtspiStateSet, g_object_unref)

namespace window_test {
namespace {

constexpr Rgb kHomeColour{0xc0, 0x40, 0x40};
constexpr Rgb kChapterColour{0x40, 0x80, 0x40};
constexpr Rgb kToolbarColour{0, 102, 204};
constexpr Rect kLinkArea{100, 100, 300, 200};

struct Button {
  std::string name;
  bool focusable = false;
  friend bool operator==(const Button&, const Button&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Button& b) {
    return out << '"' << b.name << '"' << (b.focusable ? " (focusable)" : "");
  }
};

std::string NameOf(AtspiAccessible* node) {
  g_autofree char* name = atspi_accessible_get_name(node, nullptr);
  return name ? name : "";
}

void CollectButtons(AtspiAccessible* node, std::vector<Button>& buttons) {
  if (atspi_accessible_get_role(node, nullptr) == ATSPI_ROLE_PUSH_BUTTON) {
    g_autoptr(AtspiStateSet) states = atspi_accessible_get_state_set(node);
    buttons.push_back({NameOf(node), bool(atspi_state_set_contains(states, ATSPI_STATE_FOCUSABLE))});
  }
  const int count = atspi_accessible_get_child_count(node, nullptr);
  for (int i = 0; i < count; ++i) {
    g_autoptr(AtspiAccessible) child = atspi_accessible_get_child_at_index(node, i, nullptr);
    if (child) CollectButtons(child, buttons);
  }
}

// The push buttons of the application of that name, in the order of the tree.
std::vector<Button> ButtonsOf(const std::string& application) {
  std::vector<Button> buttons;
  g_autoptr(AtspiAccessible) desktop = atspi_get_desktop(0);
  const int count = atspi_accessible_get_child_count(desktop, nullptr);
  for (int i = 0; i < count; ++i) {
    g_autoptr(AtspiAccessible) app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
    if (app && NameOf(app) == application) CollectButtons(app, buttons);
  }
  return buttons;
}

class AccessibilityTest : public WindowTest {
 protected:
  // The program's start has brought up the session's accessibility bus, whose launcher
  // writes its address on the X server's root window, where libatspi looks first.
  ::testing::AssertionResult ConnectToAccessibilityBus() {
    g_setenv("DISPLAY", DisplayString(display()), TRUE);
    if (atspi_init() != 0) return ::testing::AssertionFailure() << "no connection to the accessibility bus";
    connected_ = true;
    return ::testing::AssertionSuccess();
  }
  void TearDown() override {
    if (connected_) atspi_exit();
    WindowTest::TearDown();
  }

 private:
  bool connected_ = false;
};

TEST_F(AccessibilityTest, ToolbarButtonsAreButtonsNamedByTheirCaptionsThatTakeNoFocus) {
  ASSERT_TRUE(Launch(BookFolder::WithPages(
      KITOB_EXE, {{"Index.html", OneColourPage(kHomeColour, LinkBlock("Bob1.html", kLinkArea))},
                  {"Bob1.html", OneColourPage(kChapterColour)}})));
  ASSERT_TRUE(WaitForPixel(600, 600, kHomeColour));
  ClickAt(250, 250);
  ASSERT_TRUE(WaitForPixel(10, 30, kToolbarColour));
  ASSERT_TRUE(ConnectToAccessibilityBus());

  const std::vector<Button> expected = {
      {"BOSH SAHIFA"}, {"MUNDARIJA"}, {"ADABIYOTLAR"}, {"MUALLIFLAR"}, {"CHIQISH"}};
  std::vector<Button> seen;
  EXPECT_TRUE(WaitUntil([&] { return (seen = ButtonsOf("kitob")) == expected; }, kTimeout))
      << "the application \"kitob\" shows the buttons " << ::testing::PrintToString(seen);
}

}  // namespace
}  // namespace window_test
