// What assistive technology sees of the viewer: the application by its name, the toolbar's
// buttons as buttons named by their captions that take the keyboard focus, each in turn as the
// keyboard goes along the toolbar, and that it can press, no part of the window by an
// internal type name, the context menu's items, and, where the toolkit bridges the web view's
// own tree, the page's text.
#include <atspi/atspi.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "colours.h"
#include "window_test.h"

// libatspi declares no cleanups of its own for g_autoptr.
G_DEFINE_AUTOPTR_CLEANUP_FUNC(AtspiAccessible, g_object_unref)
G_DEFINE_AUTOPTR_CLEANUP_FUNC(AtspiStateSet, g_object_unref)
G_DEFINE_AUTOPTR_CLEANUP_FUNC(AtspiAction, g_object_unref)
G_DEFINE_AUTOPTR_CLEANUP_FUNC(AtspiText, g_object_unref)

namespace window_test {
namespace {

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

using Visit = std::function<void(AtspiAccessible*)>;

void VisitTree(AtspiAccessible* node, const Visit& visit) {
  visit(node);
  const int count = atspi_accessible_get_child_count(node, nullptr);
  for (int i = 0; i < count; ++i) {
    g_autoptr(AtspiAccessible) child = atspi_accessible_get_child_at_index(node, i, nullptr);
    if (child) VisitTree(child, visit);
  }
}

// Every node of the application of that name, in the order of the tree.
void VisitApplication(const std::string& application, const Visit& visit) {
  g_autoptr(AtspiAccessible) desktop = atspi_get_desktop(0);
  const int count = atspi_accessible_get_child_count(desktop, nullptr);
  for (int i = 0; i < count; ++i) {
    g_autoptr(AtspiAccessible) app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
    if (app && NameOf(app) == application) VisitTree(app, visit);
  }
}

std::vector<Button> ButtonsOf(const std::string& application) {
  std::vector<Button> buttons;
  VisitApplication(application, [&](AtspiAccessible* node) {
    if (atspi_accessible_get_role(node, nullptr) != ATSPI_ROLE_PUSH_BUTTON) return;
    g_autoptr(AtspiStateSet) states = atspi_accessible_get_state_set(node);
    buttons.push_back({NameOf(node), bool(atspi_state_set_contains(states, ATSPI_STATE_FOCUSABLE))});
  });
  return buttons;
}

// The names of the application's nodes that read as a widget type's name, words run together
// in camel case ("VclControlView", "GtkText", "WebKitWebView"): what a reader would hear for a
// part of the window that no one named. The window's own names are words apart or in capitals.
std::vector<std::string> TypeNamesIn(const std::string& application) {
  const std::regex typeName("([A-Z][a-z0-9]+){2,}");
  std::vector<std::string> names;
  VisitApplication(application, [&](AtspiAccessible* node) {
    if (std::string name = NameOf(node); std::regex_match(name, typeName)) names.push_back(name);
  });
  return names;
}

// The application's text fields, by role and name: the form's edit field is kept out of sight,
// and so out of assistive technology's, so is the text view the web view reads keys with, and
// the test pages have none.
std::vector<std::string> TextFieldsIn(const std::string& application) {
  std::vector<std::string> fields;
  VisitApplication(application, [&](AtspiAccessible* node) {
    g_autoptr(AtspiStateSet) states = atspi_accessible_get_state_set(node);
    if (!atspi_state_set_contains(states, ATSPI_STATE_EDITABLE)) return;
    g_autofree char* role = atspi_accessible_get_role_name(node, nullptr);
    fields.push_back(std::string(role ? role : "?") + " \"" + NameOf(node) + "\"");
  });
  return fields;
}

// The name of the application's outermost node that has the keyboard focus, or "" for none:
// where the toolkit bridges the web view's tree, the page's own focused element lies within.
std::string FocusedIn(const std::string& application) {
  std::optional<std::string> focused;
  VisitApplication(application, [&](AtspiAccessible* node) {
    if (focused) return;
    g_autoptr(AtspiStateSet) states = atspi_accessible_get_state_set(node);
    if (atspi_state_set_contains(states, ATSPI_STATE_FOCUSED)) focused = NameOf(node);
  });
  return focused.value_or("");
}

// Presses the application's button of that name through its first action, as a screen reader
// does; false if there is no such button or it offers no action.
bool PressThroughAction(const std::string& application, const std::string& button) {
  bool pressed = false;
  VisitApplication(application, [&](AtspiAccessible* node) {
    if (pressed || atspi_accessible_get_role(node, nullptr) != ATSPI_ROLE_PUSH_BUTTON || NameOf(node) != button) return;
    g_autoptr(AtspiAction) action = atspi_accessible_get_action_iface(node);
    pressed = action && atspi_action_get_n_actions(action, nullptr) > 0 && atspi_action_do_action(action, 0, nullptr);
  });
  return pressed;
}

// Whether a heading of the application reads that text, by its name or its own text.
bool HasHeading(const std::string& application, const std::string& text) {
  bool found = false;
  VisitApplication(application, [&](AtspiAccessible* node) {
    if (found || atspi_accessible_get_role(node, nullptr) != ATSPI_ROLE_HEADING) return;
    g_autoptr(AtspiText) content = atspi_accessible_get_text_iface(node);
    g_autofree char* own = content ? atspi_text_get_text(content, 0, -1, nullptr) : nullptr;
    found = NameOf(node) == text || (own && text == own);
  });
  return found;
}

// The names of the application's menu items, in the order of the tree.
// A node's own text, for a label that GTK 4.14 and later give no name of its own.
std::string TextOf(AtspiAccessible* node) {
  g_autoptr(AtspiText) text = atspi_accessible_get_text_iface(node);
  g_autofree char* own = text ? atspi_text_get_text(text, 0, -1, nullptr) : nullptr;
  return own ? own : "";
}

// What a screen reader says for a node: its name or, failing that, the labels it says it is
// labelled by (GTK 4.14 and later name a menu item so).
std::string SpokenName(AtspiAccessible* node) {
  std::string spoken = NameOf(node);
  if (!spoken.empty()) return spoken;
  GArray* relations = atspi_accessible_get_relation_set(node, nullptr);
  for (guint i = 0; relations && i < relations->len; ++i) {
    AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
    for (int t = 0; atspi_relation_get_relation_type(relation) == ATSPI_RELATION_LABELLED_BY &&
                    t < atspi_relation_get_n_targets(relation);
         ++t) {
      g_autoptr(AtspiAccessible) label = atspi_relation_get_target(relation, t);
      spoken += !NameOf(label).empty() ? NameOf(label) : TextOf(label);
    }
    g_object_unref(relation);
  }
  if (relations) g_array_free(relations, TRUE);
  return spoken;
}

std::vector<std::string> MenuItemsOf(const std::string& application) {
  std::vector<std::string> items;
  VisitApplication(application, [&](AtspiAccessible* node) {
    if (atspi_accessible_get_role(node, nullptr) == ATSPI_ROLE_MENU_ITEM) items.push_back(SpokenName(node));
  });
  return items;
}

// The find bar's count ("2 / 3"), as the bar shows it.
std::string FindCountIn(const std::string& application) {
  const std::regex count("[0-9]+ / [0-9]+");
  std::string shown;
  VisitApplication(application, [&](AtspiAccessible* node) {
    if (!shown.empty() || atspi_accessible_get_role(node, nullptr) != ATSPI_ROLE_LABEL) return;
    for (const std::string& said : {NameOf(node), TextOf(node)})
      if (std::regex_match(said, count)) shown = said;
  });
  return shown;
}

class AccessibilityTest : public WindowTest {
 protected:
  // The chapter page, which shows the toolbar, reached from the home page by a link; then
  // connected to the session's accessibility bus.
  ::testing::AssertionResult OpenChapter(const std::string& chapterBody = "") {
    if (auto launched = Launch(BookFolder::WithPages(
            KITOB_EXE, {{"Index.html", OneColourPage(kHomeColour, LinkBlock("Bob1.html", kLinkArea))},
                        {"Bob1.html", OneColourPage(kChapterColour, chapterBody)}}));
        !launched)
      return launched;
    if (auto home = WaitForPixel(600, 600, kHomeColour); !home) return home;
    ClickAt(250, 250);
    if (auto toolbar = WaitForPixel(10, 30, kToolbarColour); !toolbar) return toolbar;
    return ConnectToAccessibilityBus();
  }

  void TearDown() override {
    if (connected_) atspi_exit();
    WindowTest::TearDown();
  }

 protected:
  // The program's start has brought up the session's accessibility bus, whose launcher
  // writes its address on the X server's root window, where libatspi looks first.
  ::testing::AssertionResult ConnectToAccessibilityBus() {
    g_setenv("DISPLAY", DisplayString(display()), TRUE);
    if (atspi_init() != 0) return ::testing::AssertionFailure() << "no connection to the accessibility bus";
    connected_ = true;
    return ::testing::AssertionSuccess();
  }

  bool connected_ = false;
};

TEST_F(AccessibilityTest, ToolbarButtonsAreButtonsNamedByTheirCaptionsThatTakeTheFocus) {
  ASSERT_TRUE(OpenChapter());
  const std::vector<Button> expected = {
      {"BOSH SAHIFA", true}, {"MUNDARIJA", true}, {"ADABIYOTLAR", true}, {"MUALLIFLAR", true}, {"CHIQISH", true}};
  std::vector<Button> seen;
  EXPECT_TRUE(WaitUntil([&] { return (seen = ButtonsOf("kitob")) == expected; }, kTimeout))
      << "the application \"kitob\" shows the buttons " << ::testing::PrintToString(seen);
  EXPECT_EQ(TypeNamesIn("kitob"), std::vector<std::string>{}) << "parts of the window read by their type's name";
  EXPECT_EQ(TextFieldsIn("kitob"), std::vector<std::string>{}) << "assistive technology finds a text field";
}

TEST_F(AccessibilityTest, TheFocusReachesEachButtonInTurn) {
  ASSERT_TRUE(OpenChapter());
  ASSERT_TRUE(WaitUntil([] { return ButtonsOf("kitob").size() == 5; }, kTimeout));
  ASSERT_TRUE(Focus());
  PressKeys({"F6"});
  std::string focused;
  for (const char* button : {"BOSH SAHIFA", "MUNDARIJA", "ADABIYOTLAR", "MUALLIFLAR", "CHIQISH"}) {
    EXPECT_TRUE(WaitUntil([&] { return (focused = FocusedIn("kitob")) == button; }, kTimeout))
        << "the focus is on \"" << focused << "\", not on \"" << button << "\"";
    PressKeys({"Right"});
  }
  PressKeys({"F6"});
  const std::set<std::string> buttons = {"BOSH SAHIFA", "MUNDARIJA", "ADABIYOTLAR", "MUALLIFLAR", "CHIQISH"};
  EXPECT_TRUE(WaitUntil([&] { return !buttons.contains(focused = FocusedIn("kitob")); }, kTimeout))
      << "F6 from the toolbar leaves the focus on \"" << focused << "\"";
}

TEST_F(AccessibilityTest, AButtonPressedThroughItsActionDoesWhatItsClickDoes) {
  ASSERT_TRUE(OpenChapter());
  ASSERT_TRUE(WaitUntil([] { return ButtonsOf("kitob").size() == 5; }, kTimeout));
  ASSERT_TRUE(PressThroughAction("kitob", "BOSH SAHIFA")) << "the home button offers no action to press";
  ASSERT_TRUE(WaitForPixel(600, 600, kHomeColour));
  // The home page hides the toolbar, and with it the buttons; the chapter shows them again.
  ClickAt(250, 250);
  ASSERT_TRUE(WaitUntil([] { return ButtonsOf("kitob").size() == 5; }, kTimeout));
  ASSERT_TRUE(PressThroughAction("kitob", "CHIQISH"));
  EXPECT_TRUE(ExitsWith(0));
}

// GTK before 4.14 has no way to join the web process's tree to the window's.
TEST_F(AccessibilityTest, ThePagesHeadingIsReachableWhereTheToolkitBridgesTheWebView) {
  if (KITOB_GTK_MINOR < 14) GTEST_SKIP() << "GTK 4." << KITOB_GTK_MINOR << " cannot bridge the web view's tree";
  ASSERT_TRUE(OpenChapter("<h1>Birinchi bob</h1><p>Matn shu yerda.</p>"));
  EXPECT_TRUE(WaitUntil([] { return HasHeading("kitob", "Birinchi bob"); }, kTimeout))
      << "no heading \"Birinchi bob\" in the application's tree";
}

// The count on the find bar is the reader's place among the page's matches: it follows F3
// and Shift+F3, round the page and back (the book's other page lacks the word), and says
// 0 / 0 for a word the page lacks ("suvx").
TEST_F(AccessibilityTest, TheFindBarCountsThePagesMatchesAndTheReadersPlaceAmongThem) {
  ASSERT_TRUE(OpenChapter("<p style='font:32px sans-serif'>Suv, suv va yana SUV.</p>"));
  ASSERT_TRUE(Focus());
  PressKeys({"Control_L", "f"});
  std::string focused;
  ASSERT_TRUE(WaitUntil([&] { return (focused = FocusedIn("kitob")) == "Sahifadan izlash"; }, kTimeout))
      << "the keyboard is in \"" << focused << "\", not in the find bar's field";
  TypeText(display(), "suv");
  struct Step {
    const char* held;  // with the key, or none
    const char* key;   // none: the count as typed
    const char* count;
  };
  const Step steps[] = {
      {nullptr, nullptr, "1 / 3"}, {nullptr, "F3", "2 / 3"},   {nullptr, "F3", "3 / 3"}, {nullptr, "F3", "1 / 3"},
      {"Shift_L", "F3", "3 / 3"},  {"Shift_L", "F3", "2 / 3"}, {nullptr, "x", "0 / 0"},
  };
  for (const Step& step : steps) {
    if (step.key && step.held) PressKeys({step.held, step.key});
    if (step.key && !step.held) PressKeys({step.key});
    std::string count;
    EXPECT_TRUE(WaitUntil([&] { return (count = FindCountIn("kitob")) == step.count; }, kTimeout))
        << "after " << (step.held ? step.held : "") << (step.key ? step.key : "typing") << " the bar says \"" << count
        << "\", not \"" << step.count << "\"";
  }
}

// The context menu of a link, a picture and plain text offers what keeps the reader in the
// book, in Uzbek: nothing that would open a window, save a file or open the inspector.
const std::string kThingsToRightClick = R"(
<a href="Bob1.html" style="position:absolute;left:100px;top:100px;width:300px;height:100px;background:#204080"></a>
<img style="position:absolute;left:100px;top:250px;width:300px;height:100px"
     src="data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==">
<p style="position:absolute;left:100px;top:400px;margin:0;font-size:60px">Kitob matni</p>)";

// The chapter shows the toolbar: the page begins on the screen's row 66.
constexpr int kPageTop = 66;

struct ContextCase {
  const char* name;
  int x, y;  // where on the page the reader right-clicks
  std::vector<std::string> offered;
};

void PrintTo(const ContextCase& c, std::ostream* out) { *out << c.name; }

class ContextMenuTest : public AccessibilityTest, public ::testing::WithParamInterface<ContextCase> {};

TEST_P(ContextMenuTest, OffersOnlyWhatKeepsTheReaderInTheBook) {
  const ContextCase& c = GetParam();
  ASSERT_TRUE(OpenChapter(kThingsToRightClick));
  ClickAt(c.x, c.y + kPageTop, MouseButton::kRight);
  std::vector<std::string> items;
  EXPECT_TRUE(WaitUntil([&] { return (items = MenuItemsOf("kitob")) == c.offered; }, kTimeout))
      << "the menu offers " << ::testing::PrintToString(items);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ContextMenuTest,
    ::testing::Values(ContextCase{"Link", 250, 150, {"Havolani ochish", "Havola manzilidan nusxa olish"}},
                      ContextCase{"Picture", 250, 300, {"Rasmdan nusxa olish", "Rasm manzilidan nusxa olish"}},
                      ContextCase{
                          "PlainText", 200, 440, {"Orqaga", "Oldinga", "To\xCA\xBBxtatish", "Sahifani qayta ochish"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The error box says what it is about as written, whatever the locale: here the path a reader
// gave, a folder named in Uzbek that holds no book, under a bare session's C locale.
class ErrorBoxTextTest : public AccessibilityTest {};

TEST_F(ErrorBoxTextTest, NamesAFolderInUzbekAsWrittenUnderTheCLocale) {
  const TempFolder place("no-book");
  const std::string folder = place.Path() + "/O\xCA\xBBqish kitobi";
  std::filesystem::create_directory(folder);
  ASSERT_TRUE(LaunchCommand({KITOB_EXE, folder}, "C"));
  ASSERT_TRUE(ConnectToAccessibilityBus());
  std::vector<std::string> said;
  const auto names = [&] {
    said.clear();
    VisitApplication("kitob", [&](AtspiAccessible* node) {
      for (std::string text : {NameOf(node), TextOf(node)})
        if (!text.empty()) said.push_back(std::move(text));
    });
    return std::any_of(said.begin(), said.end(),
                       [&](const std::string& text) { return text.find(folder) != std::string::npos; });
  };
  EXPECT_TRUE(WaitUntil(names, kTimeout)) << "the box says " << ::testing::PrintToString(said);
}

}  // namespace
}  // namespace window_test
