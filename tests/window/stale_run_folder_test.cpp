// A run killed outright removes nothing of its own: its bus goes with it, and the next run
// removes its run folder.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kitob_window_test.h"
#include "processes.h"

namespace window_test {
namespace {

class StaleRunFolderTest : public KitobTest {};

std::vector<pid_t> BusesOf(pid_t program) {
  std::vector<pid_t> buses;
  for (pid_t pid : ProcessTree(program))
    if (CommandName(pid) == "dbus-daemon") buses.push_back(pid);
  return buses;
}

// The note a run keeps in its folder: its process and when that started.
std::string NoteOfLiveProcess(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 0; i < 20; ++i) fields >> field;
  return std::to_string(pid) + " " + field + "\n";
}

TEST_F(StaleRunFolderTest, AKilledRunsBusEndsAndTheNextRunRemovesItsFolder) {
  const TempFolder shared("shared-tmp");
  Surroundings surroundings = SessionSurroundings();
  surroundings.bus_address.reset();
  surroundings.temp_dir = shared.Path();
  const auto pages = std::vector<Page>{{"Index.html", OneColourPage(kHomeColour)}};
  ASSERT_TRUE(LaunchIn(BookFolder::WithPages(KITOB_EXE, pages), surroundings));
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
  const std::vector<std::string> killedRuns = RunFoldersIn(shared.Path());
  ASSERT_EQ(killedRuns.size(), 1u);
  const std::vector<pid_t> buses = BusesOf(program().pid());
  ASSERT_EQ(buses.size(), 1u) << "without a session bus the program starts one of its own";
  std::vector<pid_t> processes = ProcessTree(program().pid());
  kill(program().pid(), SIGKILL);
  ASSERT_TRUE(program().WaitForExit(kTimeout));
  processes.erase(processes.begin());
  EXPECT_EQ(StillAlive(processes, std::chrono::milliseconds(2000)), std::vector<pid_t>{})
      << "a process of the killed run outlived it";
  ASSERT_EQ(RunFoldersIn(shared.Path()), killedRuns) << "a killed run cannot remove its own folder";

  // Left alone: a run that is still going (this test's own process stands for it), and a
  // folder without a run's note, which is not known to be a run's.
  const std::filesystem::path running = shared.Path() + "/kitob-RUNNIN", unnoted = shared.Path() + "/kitob-NOTE00";
  std::filesystem::create_directory(running);
  std::filesystem::create_directory(unnoted);
  std::ofstream(running / "run") << NoteOfLiveProcess(getpid());

  ASSERT_TRUE(LaunchIn(BookFolder::WithPages(KITOB_EXE, pages), surroundings));
  ASSERT_TRUE(WaitForPixel(kPageProbeX, kPageProbeY, kHomeColour));
  EXPECT_FALSE(std::filesystem::exists(killedRuns[0])) << "the killed run's folder is still there";
  EXPECT_TRUE(std::filesystem::exists(running)) << "a running program's folder was removed";
  EXPECT_TRUE(std::filesystem::exists(unnoted)) << "a folder not known to be a run's was removed";
  EXPECT_EQ(RunFoldersIn(shared.Path()).size(), 3u) << "the new run has a folder of its own";
  ASSERT_TRUE(CloseWithAltF4());
  EXPECT_EQ(RunFoldersIn(shared.Path()).size(), 2u);
}

}  // namespace
}  // namespace window_test
