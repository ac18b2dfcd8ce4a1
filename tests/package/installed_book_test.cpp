// The viewer as `cmake --install` lays it out (the program in libexec/kitob, its book's pages
// in share/kitob, linked beside it): the launcher opens the book, the program copied beside a
// copy of the book runs from wherever it is put, and its window tells the desktop the
// program's name and icon.
#include <cstdlib>
#include <fstream>

#include "child_process.h"
#include "colours.h"
#include "processes.h"
#include "window_test.h"

// After GoogleTest's headers, whose names X11's macros would clash with.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace window_test {
namespace {

namespace fs = std::filesystem;

// A folder name as a reader might give a copied book: spaces and Uzbek letters.
constexpr const char* kMovedFolderName = "Oʻqish kitobi — 2-nashr";

class InstalledBookTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ChildProcess install({.argv = {CMAKE_COMMAND, "--install", KITOB_BUILD_DIR, "--prefix", prefix().string()},
                          .stderr_file = folder_.Path() + "/install.txt"});
    ASSERT_EQ(install.WaitForExit(std::chrono::seconds(60)), 0) << "cmake --install failed";
  }

  fs::path prefix() const { return fs::path(folder_.Path()) / "prefix"; }
  fs::path BookFolderInPrefix() const { return prefix() / "libexec" / "kitob"; }
  // A book folder made of the installed program and a copy of the installed book, under a
  // new name, with nothing left installed.
  fs::path MovedBookFolder() const {
    const fs::path moved = fs::path(folder_.Path()) / kMovedFolderName;
    fs::create_directory(moved);
    fs::copy_file(BookFolderInPrefix() / "kitob", moved / "kitob");
    fs::copy(prefix() / "share" / "kitob" / "File", moved / "File", fs::copy_options::recursive);
    fs::remove_all(prefix());
    return moved;
  }

 private:
  TempFolder folder_{"install"};
};

TEST_F(InstalledBookTest, LauncherOnThePathOpensTheBook) {
  const fs::path launcher = prefix() / "bin" / "kitob";
  ASSERT_TRUE(fs::is_symlink(launcher)) << launcher << " is not a symbolic link";
  ASSERT_TRUE(fs::is_symlink(BookFolderInPrefix() / "File")) << "the program finds no book beside it";
  EXPECT_TRUE(fs::is_regular_file(prefix() / "share" / "kitob" / "File" / "Index.html"));
  ASSERT_TRUE(LaunchCommand({launcher.string()}));
  EXPECT_TRUE(WaitForPixel(kScreenWidth - 5, kScreenHeight - 5, kSampleHomeColour));
}

TEST_F(InstalledBookTest, BookFolderMovedUnderAnyNameOpensTheBook) {
  ASSERT_TRUE(LaunchCommand({(MovedBookFolder() / "kitob").string()}));
  EXPECT_TRUE(WaitForPixel(kScreenWidth - 5, kScreenHeight - 5, kSampleHomeColour));
}

// WM_CLASS picks the desktop file on X11; the desktop file says which class it expects.
std::string StartupWmClass() {
  std::ifstream desktop_file(KITOB_DESKTOP_FILE);
  const std::string key = "StartupWMClass=";
  for (std::string line; std::getline(desktop_file, line);)
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return "";
}

struct IconImage {
  long width = 0;
  long height = 0;
  std::vector<unsigned long> argb;
};

// _NET_WM_ICON: width, height, then width * height ARGB pixels, for each image in turn.
std::vector<IconImage> WindowIcons(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<IconImage> images;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) != Success || !data) {
    return images;
  }
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  for (unsigned long i = 0; i + 2 <= count;) {
    IconImage image{long(values[i]), long(values[i + 1]), {}};
    i += 2;
    const unsigned long pixels = image.width * image.height;
    if (i + pixels > count) break;
    image.argb.assign(values + i, values + i + pixels);
    i += pixels;
    images.push_back(image);
  }
  XFree(data);
  return images;
}

// The program's own drawing, not the toolkit's stand-in: most of what is not transparent is
// deep pink, and the corners are transparent.
bool IsTheDeepPinkOrnament(const IconImage& image) {
  int opaque = 0, pink = 0;
  for (unsigned long argb : image.argb) {
    const unsigned a = argb >> 24 & 0xff, r = argb >> 16 & 0xff, g = argb >> 8 & 0xff, b = argb & 0xff;
    if (a < 200) continue;
    ++opaque;
    pink += r >= 120 && g <= 60 && b >= 50 && b <= r;
  }
  const bool transparent_corner = (image.argb.front() >> 24) == 0 && (image.argb.back() >> 24) == 0;
  return opaque > 0 && pink * 2 > opaque && transparent_corner;
}

TEST_F(InstalledBookTest, WindowNamesTheProgramAndShowsItsOwnIcon) {
  // Away from the prefix nothing installed can supply the icon: it comes from the executable.
  ASSERT_TRUE(LaunchCommand({(MovedBookFolder() / "kitob").string()}));

  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(display(), window(), &hint)) << "the window has no WM_CLASS";
  const std::string name = hint.res_name ? hint.res_name : "", klass = hint.res_class ? hint.res_class : "";
  XFree(hint.res_name);
  XFree(hint.res_class);
  EXPECT_EQ(name, "kitob");
  EXPECT_EQ(klass, StartupWmClass()) << "WM_CLASS does not match the desktop file's StartupWMClass";

  char* title = nullptr;
  ASSERT_TRUE(XFetchName(display(), window(), &title));
  EXPECT_STREQ(title, "kitob") << "the title is not the application title, taken from the executable's name";
  XFree(title);

  std::vector<IconImage> icons;
  WaitUntil([&] { return !(icons = WindowIcons(display(), window())).empty(); }, kTimeout);
  std::vector<std::string> sizes;
  for (const IconImage& icon : icons) {
    sizes.push_back(std::to_string(icon.width) + "x" + std::to_string(icon.height));
    EXPECT_TRUE(IsTheDeepPinkOrnament(icon)) << "the " << sizes.back() << " icon is not the program's own";
  }
  EXPECT_EQ(sizes, (std::vector<std::string>{"16x16", "32x32", "48x48"}));
}

// The viewer's window among all shown, by the installed program that owns it.
std::optional<std::pair<Window, pid_t>> InstalledViewersWindow(Display* display, const fs::path& program) {
  for (const auto& [window, pid] : ShownClients(display)) {
    std::error_code error;
    if (fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error) == fs::canonical(program))
      return std::pair{window, pid};
  }
  return std::nullopt;
}

// As a file manager's "Open With" does it: the installed desktop file started on a book's
// folder, with the launcher found on the PATH.
TEST_F(InstalledBookTest, DesktopFileOpensTheFolderItIsGivenUnderTheBooksTitle) {
  const TempFolder place("desktop-book");
  place.Write("Disk kitob/File/Index.html",
              "<html><head><title>Ochilgan kitob</title></head><body style='margin:0;background:rgb(192,64,64)'>"
              "</body></html>");
  Surroundings surroundings = SessionSurroundings();
  surroundings.environment.push_back("PATH=" + (prefix() / "bin").string() + ":" + std::getenv("PATH"));
  RunningProgram launch(
      std::vector<std::string>{"gio", "launch", (prefix() / "share/applications/kitob.desktop").string(),
                               place.Path() + "/Disk kitob"},
      surroundings);
  std::optional<std::pair<Window, pid_t>> viewer;
  ASSERT_TRUE(
      WaitUntil([&] { return (viewer = InstalledViewersWindow(display(), BookFolderInPrefix() / "kitob")); }, kTimeout))
      << "no window of the installed viewer came up; gio said: " << launch.ErrorOutput();
  EXPECT_TRUE(WaitForPixel(kScreenWidth - 5, kScreenHeight - 5, kHomeColour)) << "the book given is not shown";
  EXPECT_TRUE(WaitUntil([&] { return WindowTitle(display(), viewer->first) == "Ochilgan kitob"; }, kTimeout))
      << WindowTitle(display(), viewer->first);
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(display(), viewer->first, &hint));
  EXPECT_STREQ(hint.res_name, "kitob") << "a book of its own title is still the program kitob to the desktop";
  EXPECT_EQ(hint.res_class, StartupWmClass());
  XFree(hint.res_name);
  XFree(hint.res_class);

  EXPECT_EQ(launch.WaitForExit(kTimeout), 0) << "gio launch did not hand the folder on";
  RequestActivation(display(), viewer->first);
  ASSERT_TRUE(WaitUntil([&] { return HasInputFocus(display(), viewer->first); }, kTimeout));
  PressKeys({"Alt_L", "F4"});
  EXPECT_EQ(StillAlive({viewer->second}, kTimeout), std::vector<pid_t>{});
}

}  // namespace
}  // namespace window_test
