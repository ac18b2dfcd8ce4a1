// The viewer's window as it comes up on the start page, on the book beside it or on a book the
// reader names, and what it answers on the command line.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "kitob_window_test.h"

namespace window_test {
namespace {

class StartTest : public KitobTest {};

bool Has(const std::vector<std::string>& states, const char* state) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

TEST_F(StartTest, WindowCoversTheScreenWithoutAFrame) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour)}}));
  const Rect screen{0, 0, kScreenWidth, kScreenHeight};
  Rect geometry;
  EXPECT_TRUE(WaitUntil([&] { return (geometry = GeometryOnScreen(display(), window())) == screen; },
                        kTimeout))
      << "the window is at " << geometry;
  const auto frame = FrameExtentsOf(display(), window());
  EXPECT_TRUE(!frame || *frame == (FrameExtents{0, 0, 0, 0}))
      << "the window manager drew a frame around the window";
  const auto states = WindowStates(display(), window());
  EXPECT_TRUE(Has(states, "_NET_WM_STATE_MAXIMIZED_HORZ") && Has(states, "_NET_WM_STATE_MAXIMIZED_VERT"))
      << "the window is not maximized";
}

TEST_F(StartTest, StartPageFillsTheWholeWindowWithTheToolbarHidden) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour)}}));
  // The page reaches the window's bottom only once the web view has drawn itself at the size
  // it takes when the toolbar hides.
  ASSERT_TRUE(WaitForPixel(kScreenWidth - 5, kScreenHeight - 2, kHomeColour));
  const Image screen = GrabScreen(display());
  for (const auto& [x, y] : kToolbarBackgroundPoints) {
    EXPECT_EQ(screen.At(x, y), kHomeColour) << "at (" << x << "," << y << ")";
  }
  EXPECT_TRUE(WebViewShows(screen, kHomeColour));
  EXPECT_EQ(screen.At(0, 0), kHomeColour);
  EXPECT_EQ(screen.At(kScreenWidth - 1, 0), kHomeColour);
}

TEST_F(StartTest, SampleBookOpensOnItsHomePage) {
  ASSERT_TRUE(Launch(BookFolder::WithCopyOf(KITOB_EXE, KITOB_SAMPLE_BOOK)));
  EXPECT_TRUE(WaitForPixel(kScreenWidth - 5, kScreenHeight - 5, kSampleHomeColour));
}

namespace fs = std::filesystem;

// Every entry under a folder with its size and time of change: a run that wrote anything shows.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const fs::path& folder) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> entries;
  entries[""] = {0, fs::last_write_time(folder)};
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    entries[fs::relative(entry.path(), folder).string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                                            entry.last_write_time()};
  return entries;
}

// As a disc or a locked stick: nothing in the folder may be written; given back at the end so
// the folder can be removed.
class ReadOnly {
 public:
  explicit ReadOnly(fs::path folder) : folder_(std::move(folder)) { Set(fs::perms::none, fs::perm_options::replace); }
  ~ReadOnly() { Set(fs::perms::owner_write, fs::perm_options::add); }

 private:
  void Set(fs::perms write, fs::perm_options how) const {
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms enterable = readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      fs::permissions(entry.path(),
                      how == fs::perm_options::add ? write : (entry.is_directory() ? enterable : readable), how);
    fs::permissions(folder_, how == fs::perm_options::add ? write : enterable, how);
  }
  fs::path folder_;
};

TEST_F(StartTest, ABookInAReadOnlyFolderElsewhereOpensByItsFolderUnderItsOwnTitleAndNothingIsWritten) {
  BookFolder book = BookFolder::Apart({}, "Tabiat");
  const fs::path folder = book.folder();
  fs::copy(KITOB_SAMPLE_BOOK, folder / "File", fs::copy_options::recursive);
  const ReadOnly readOnly(folder);
  const auto before = Snapshot(folder);
  ASSERT_TRUE(OpenBook(std::move(book)));
  EXPECT_TRUE(WaitForPixel(kScreenWidth - 5, kScreenHeight - 5, kSampleHomeColour));
  std::string title;
  EXPECT_TRUE(WaitUntil([&] { return (title = WindowTitle(display(), window())) == "Tabiat sirlari"; }, kTimeout))
      << "the window is titled \"" << title << "\", not by the start page's <title>";
  ASSERT_TRUE(CloseWithAltF4());
  EXPECT_EQ(Snapshot(folder), before) << "the run changed the book's folder";
  EXPECT_EQ(EntriesUnder(program().home()), std::vector<std::string>{}) << "the run wrote under HOME";
  EXPECT_EQ(program().ErrorOutput(), "");
}

// A page of one colour whose <title> names its book.
std::string TitledPage(const std::string& title, Rgb background) {
  std::string page = OneColourPage(background);
  return page.replace(page.find("</head>"), 0, "<title>" + title + "</title>");
}

// No desktop service joins two runs into one: each book is a process and a window of its own.
TEST_F(StartTest, TwoBooksAtOnceEachHaveTheirOwnWindowTitleProcessAndRunFolder) {
  const TempFolder shared("shared-tmp");
  Surroundings surroundings = SessionSurroundings();
  surroundings.temp_dir = shared.Path();
  const BookFolder first = BookFolder::Apart({{"Index.html", TitledPage("Birinchi kitob", kHomeColour)}}, "kitob1");
  const BookFolder second = BookFolder::Apart({{"Index.html", OneColourPage(kChapterColour)}}, "Ikkinchi kitob");
  RunningProgram one(std::vector<std::string>{KITOB_EXE, first.folder().string()}, surroundings);
  RunningProgram two(std::vector<std::string>{KITOB_EXE, second.folder().string()}, surroundings);
  const std::optional<Window> oneWindow = one.WaitForWindow(display(), kTimeout);
  const std::optional<Window> twoWindow = two.WaitForWindow(display(), kTimeout);
  ASSERT_TRUE(oneWindow && twoWindow) << "each book shows a window of its own process";
  EXPECT_TRUE(WaitUntil([&] { return WindowTitle(display(), *oneWindow) == "Birinchi kitob"; }, kTimeout))
      << WindowTitle(display(), *oneWindow);
  EXPECT_TRUE(WaitUntil([&] { return WindowTitle(display(), *twoWindow) == "Ikkinchi kitob"; }, kTimeout))
      << "a book whose start page has no title goes by its folder's name, not " << WindowTitle(display(), *twoWindow);
  EXPECT_EQ(RunFoldersIn(shared.Path()).size(), 2u) << "each run has a run folder of its own";
  // Each is closed once its page shows, as a reader closes a book they have seen.
  struct Run {
    RunningProgram* program;
    Window window;
    Rgb page;
  };
  for (const Run& run : {Run{&one, *oneWindow, kHomeColour}, Run{&two, *twoWindow, kChapterColour}}) {
    RunningProgram* program = run.program;
    RequestActivation(display(), run.window);
    ASSERT_TRUE(WaitUntil([&] { return HasInputFocus(display(), run.window); }, kTimeout));
    ASSERT_TRUE(WaitForPixel(kScreenWidth - 5, kScreenHeight - 2, run.page)) << "the book's page shows";
    PressKeys({"Alt_L", "F4"});
    EXPECT_EQ(program->WaitForExit(kTimeout), 0);
    EXPECT_EQ(EntriesUnder(program->home()), std::vector<std::string>{}) << "the run wrote under HOME";
    EXPECT_EQ(program->ErrorOutput(), "");
  }
  EXPECT_EQ(RunFoldersIn(shared.Path()), std::vector<std::string>{});
}

// The window's title is the book's own words, whatever the locale can spell: a bare session
// runs under C, whose character set is ASCII.
struct TitleCase {
  const char* name;
  std::string folder_name;
  std::string page_title;  // "": the start page has none, and the book goes by its folder's name
  const char* locale;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class TitleTest : public KitobTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleTest, TheWindowIsTitledAsTheBookWritesIt) {
  const TitleCase& c = GetParam();
  const std::string page = c.page_title.empty() ? OneColourPage(kHomeColour) : TitledPage(c.page_title, kHomeColour);
  ASSERT_TRUE(OpenBook(BookFolder::Apart({{"Index.html", page}}, c.folder_name), "", c.locale));
  ASSERT_TRUE(WaitForPixel(kScreenWidth - 5, kScreenHeight - 2, kHomeColour));
  const std::string expected = c.page_title.empty() ? c.folder_name : c.page_title;
  std::string title;
  EXPECT_TRUE(WaitUntil([&] { return (title = WindowTitle(display(), window())) == expected; }, kTimeout))
      << "the window is titled \"" << title << "\", not \"" << expected << "\"";
  EXPECT_EQ(program().ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Titles, TitleTest,
    ::testing::Values(TitleCase{"FolderNamedInUzbekUnderC", "O\u02BBzbek adabiyoti", "", "C"},
                      TitleCase{"PageTitledInUzbekUnderC", "kitob", "G\u02BBafur G\u02BBulom she\u02BCrlari", "C"},
                      TitleCase{"PageTitledInCyrillicUnderC", "kitob",
                                "\u040E\u0437\u0431\u0435\u043A \u0442\u0438\u043B\u0438", "C"},
                      TitleCase{"PageTitledInUzbekUnderUtf8", "kitob", "G\u02BBafur G\u02BBulom", "C.UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither needs a screen, a run folder or a book.
TEST_F(StartTest, HelpAndVersionAnswerInUzbekOnStdout) {
  for (const std::string option : {"--help", "--version"}) {
    RunningProgram run(std::vector<std::string>{KITOB_EXE, option}, SessionSurroundings());
    EXPECT_EQ(run.WaitForExit(kTimeout), 0) << option;
    const std::string said = run.Output();
    EXPECT_NE(said.find(option == "--help" ? "Foydalanish: kitob [KITOB]" : "Kitob ko'ruvchi dastur"),
              std::string::npos)
        << said;
    EXPECT_EQ(run.ErrorOutput(), "") << option;
    EXPECT_EQ(RunFoldersIn(run.temp()), std::vector<std::string>{}) << option;
  }
}

TEST_F(StartTest, AnOptionItDoesNotKnowEndsWithTwoAndSaysSoOnStderr) {
  RunningProgram run(std::vector<std::string>{KITOB_EXE, "--to'liq-ekran"}, SessionSurroundings());
  EXPECT_EQ(run.WaitForExit(kTimeout), 2);
  EXPECT_NE(run.ErrorOutput().find("kitob --help"), std::string::npos) << run.ErrorOutput();
  EXPECT_EQ(run.Output(), "");
}

}  // namespace
}  // namespace window_test
