// How the viewer ends, and that it leaves nothing behind.
#include <signal.h>

#include <filesystem>
#include <optional>

#include "kitob_window_test.h"
#include "processes.h"
#include "wait.h"

namespace window_test {
namespace {

// Adds nothing to KitobTest; it names the suite and serves as the base of the parameterised one
// below.
class ClosingTest : public KitobTest {};

TEST_F(ClosingTest, AltF4EndsTheProgramWithCodeZero) {
  ASSERT_TRUE(LaunchWithPages({{"Index.html", OneColourPage(kHomeColour)}}));
  // The page has to be on the screen first, so that the keys reach a window that is up.
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
  EXPECT_TRUE(CloseWithAltF4());
}

// The folders a run could write to, each listed before and after: they must hold the same.
struct Listing {
  std::vector<std::string> home, temp, runtime_dir, book;
  // Compares the four lists element by element, so the order of the entries counts as well.
  bool operator==(const Listing&) const = default;
};

// gtest calls this when two listings differ, so a failure names the files that were left in each
// folder.
void PrintTo(const Listing& l, std::ostream* out) {
  for (const auto& [name, entries] : {std::pair{"HOME", &l.home}, std::pair{"TMPDIR", &l.temp},
                                      std::pair{"XDG_RUNTIME_DIR", &l.runtime_dir}, std::pair{"book", &l.book}}) {
    *out << "\n  " << name << ":";
    for (const std::string& entry : *entries) *out << " " << entry;
  }
}

// How a case ends the program: by the window's key or by a signal.
enum class End { kAltF4, kSigterm };

// A false bus or runtime_dir starts the program in a session that lacks it.
struct WritesNothingCase {
  const char* name;
  bool bus;
  bool runtime_dir;
  End end;
};

// Without this gtest would print the case as raw bytes.
void PrintTo(const WritesNothingCase& c, std::ostream* out) { *out << c.name; }

class WritesNothingTest : public ClosingTest, public ::testing::WithParamInterface<WritesNothingCase> {
 protected:
  Listing Listed() {
    return {EntriesUnder(program().home()), EntriesUnder(program().temp()), EntriesUnder(program().runtime_dir()),
            EntriesUnder(book().folder())};
  }
};

// Whatever the session offers (a kiosk may have no bus, a chroot no runtime folder), what the
// engine and the toolkit keep while the program runs is gone when it ends, also when it is told
// to end by a signal (within 2 s).
TEST_P(WritesNothingTest, ARunLeavesEveryFolderAsItWasAndSaysNothing) {
  const WritesNothingCase& c = GetParam();
  Surroundings surroundings = SessionSurroundings();
  // Both settings have to be changed before the launch, which passes them to the program.
  if (!c.bus) surroundings.bus_address.reset();
  surroundings.runtime_dir = c.runtime_dir;
  ASSERT_TRUE(LaunchIn(BookFolder::WithPages(KITOB_EXE, {{"Index.html", PageLinkingTo(kHomeColour, "Bob1.html")},
                                                         {"Bob1.html", OneColourPage(kChapterColour)}}),
                       surroundings));
  // The first three folders must end up empty and are written so, not listed, because the running
  // program may keep files there by now. The book's folder holds its pages from the start, so its
  // entries are read.
  const Listing before{{}, {}, {}, EntriesUnder(book().folder())};
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
  // Opening a second page makes the engine do more than start up before it is ended.
  ASSERT_TRUE(FollowLinkTo(kChapterColour));
  // Taken while the program runs; once it has ended, its children can no longer be found through
  // it.
  std::vector<pid_t> processes = ProcessTree(program().pid());
  // Relies on ProcessTree() putting the program's own pid first.
  processes.erase(processes.begin());  // the program itself, which the ending waits for
  if (c.end == End::kAltF4) {
    ASSERT_TRUE(CloseWithAltF4());
  } else {
    kill(program().pid(), SIGTERM);
    // The signal has to lead to an ordinary exit with code 0, not to death by the signal.
    ASSERT_TRUE(ExitsWith(0, std::chrono::milliseconds(2000)));
  }
  // Listed only after the exit, since files may rightly exist until then.
  EXPECT_EQ(Listed(), before);
  // Helper processes may outlast the program briefly, so they get up to 2 s; a failure shows the
  // pids that remain.
  EXPECT_EQ(StillAlive(processes, std::chrono::milliseconds(2000)), std::vector<pid_t>{}) << "processes left";
  EXPECT_EQ(program().ErrorOutput(), "");
}

// Alt+F4 is tried with all four combinations of bus and runtime folder, SIGTERM only with both
// present and with both absent.
INSTANTIATE_TEST_SUITE_P(Sessions, WritesNothingTest,
                         ::testing::Values(WritesNothingCase{"Desktop", true, true, End::kAltF4},
                                           WritesNothingCase{"NoBus", false, true, End::kAltF4},
                                           WritesNothingCase{"NoRuntimeFolder", true, false, End::kAltF4},
                                           WritesNothingCase{"NeitherBusNorRuntimeFolder", false, false, End::kAltF4},
                                           WritesNothingCase{"DesktopEndedBySigterm", true, true, End::kSigterm},
                                           WritesNothingCase{"NeitherEndedBySigterm", false, false, End::kSigterm}),
                         [](const auto& info) { return std::string(info.param.name); });

// The moments of the start at which the engine's helpers are still setting up: the web process
// reads the run folder's font configuration and joins the bus through the sandbox's proxy.
enum class StartMoment { kWindowShown, kWebProcessStarted, kPageShown };

struct EndWhileStartingCase {
  const char* name;
  StartMoment moment;
  bool bus;
  End end;
};

void PrintTo(const EndWhileStartingCase& c, std::ostream* out) { *out << c.name; }

class EndWhileStartingTest : public ClosingTest, public ::testing::WithParamInterface<EndWhileStartingCase> {
 protected:
  ::testing::AssertionResult ReachMoment(StartMoment moment) {
    switch (moment) {
      case StartMoment::kWindowShown: return ::testing::AssertionSuccess();
      case StartMoment::kWebProcessStarted:
        if (WaitUntil([&] { return !WebProcesses().empty(); }, kTimeout)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no web process started";
      case StartMoment::kPageShown: return WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour);
    }
    return ::testing::AssertionFailure();
  }
};

// A reader who closes the book as soon as it opens, again and again, gets no word from the
// engine's helpers on the terminal: the program waits for them before it removes what they read.
TEST_P(EndWhileStartingTest, EndsAtOnceAndQuietly) {
  const EndWhileStartingCase& c = GetParam();
  constexpr int kStarts = 3;
  for (int start = 1; start <= kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    Surroundings surroundings = SessionSurroundings();
    if (!c.bus) surroundings.bus_address.reset();
    ASSERT_TRUE(LaunchIn(BookFolder::WithPages(KITOB_EXE, {{"Index.html", OneColourPage(kHomeColour)}}), surroundings));
    ASSERT_TRUE(ReachMoment(c.moment));
    std::vector<pid_t> processes = ProcessTree(program().pid());
    processes.erase(processes.begin());
    if (c.end == End::kAltF4) {
      ASSERT_TRUE(CloseWithAltF4());
    } else {
      kill(program().pid(), SIGTERM);
      ASSERT_TRUE(ExitsWith(0, std::chrono::milliseconds(2000)));
    }
    EXPECT_EQ(RunFoldersIn(program().temp()), std::vector<std::string>{}) << "the run left its folder behind";
    EXPECT_EQ(StillAlive(processes, std::chrono::milliseconds(2000)), std::vector<pid_t>{}) << "processes left";
    EXPECT_EQ(program().ErrorOutput(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, EndWhileStartingTest,
    ::testing::Values(
        EndWhileStartingCase{"WindowShown", StartMoment::kWindowShown, true, End::kSigterm},
        EndWhileStartingCase{"WebProcessStarted", StartMoment::kWebProcessStarted, true, End::kSigterm},
        EndWhileStartingCase{"PageShown", StartMoment::kPageShown, true, End::kSigterm},
        EndWhileStartingCase{"WindowShownNoBus", StartMoment::kWindowShown, false, End::kSigterm},
        EndWhileStartingCase{"WebProcessStartedNoBus", StartMoment::kWebProcessStarted, false, End::kSigterm},
        EndWhileStartingCase{"WebProcessStartedAltF4", StartMoment::kWebProcessStarted, true, End::kAltF4}),
    [](const auto& info) { return std::string(info.param.name); });

// A display name that no X server on this machine answers to.
std::string UnusedDisplay() {
  // Takes the first number from 1000 up that has neither a lock file nor a socket; either one
  // alone counts as in use. If 1000 is free, the result is :1000.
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
  // Empty means that the program gets no display name at all, which is a different case from a
  // name that nothing answers to.
  std::optional<std::string> display;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

// Not based on KitobTest: the program has to run without a usable screen, so the test starts it
// itself.
class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, ExitsWithCodeOneAndSaysWhy) {
  const auto book = BookFolder::WithPages(KITOB_EXE, {{"Index.html", OneColourPage(kHomeColour)}});
  // Declared after the book, so it is destroyed first and the folder outlives the program.
  RunningProgram program(book, Surroundings{.display = GetParam().display, .bus_address = {}});
  EXPECT_EQ(program.WaitForExit(kTimeout), 1);
  // Read after the exit, when the output is complete.
  const std::string said = program.ErrorOutput();
  // Two texts are required: the message in the reader's language, saying that the book could not
  // be opened because no screen was found, and the English reason.
  EXPECT_NE(said.find("Kitobni ochib bo'lmadi: ekran topilmadi."), std::string::npos) << said;
  EXPECT_NE(said.find("Cannot open a display"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayTest,
                         ::testing::Values(NoDisplayCase{"Unset", std::nullopt},
                                           NoDisplayCase{"PointingNowhere", UnusedDisplay()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
