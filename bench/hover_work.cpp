/*
 * Runs a program under valgrind, steers the pointer over its window and turns callgrind's dumps
 * into frames and instructions per move. MeasureMoves first waits for the pages by their colours
 * and switches instrumentation on. It then takes three windows through one CallgrindRun: without
 * moves, over the toolbar background, and onto and off a button. For each window the counters are
 * zeroed, the moves made, a dump requested and its file parsed. The windows must follow one
 * another on the same CallgrindRun, because its counter has to keep step with the numbers
 * callgrind appends to its dump files.
 */
#include "hover_work.h"

#include <glib.h>

#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "TempFolder.h"
#include "input.h"
#include "process_tree.h"
#include "running_program.h"
#include "screen_watch.h"

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr int kMoves = 10;
// Under callgrind the UI process runs some fifty times slower, and a repaint of the toolbar
// takes it a few hundred milliseconds; each move is let finish, frame included, before the
// next, or GTK would handle several moves in one frame.
constexpr auto kBetweenMoves = 800ms;
// Also the tail of each counted window, so that work set off by the last move still lands in that
// window's dump.
constexpr auto kAfterMoves = 1000ms;
constexpr auto kStartTimeout = 300s;
constexpr auto kPageTimeout = 60s;
constexpr const char* kFrameFunction = "gsk_renderer_render";

struct Counts {
  double instructions = 0;
  double frames = 0;
};

bool InPath(const char* program) {
  g_autofree gchar* path = g_find_program_in_path(program);
  return path != nullptr;
}

// Valgrind keeps the pipes callgrind_control talks through in the program's own TMPDIR.
bool Control(const window_test::RunningProgram& running, std::vector<std::string> arguments) {
  // The vector borrows the characters of arguments and target, so target is a named local and
  // outlives the spawn; the closing null ends the list for GLib.
  std::vector<const char*> argv = {"callgrind_control"};
  for (const auto& a : arguments) argv.push_back(a.c_str());
  const std::string target = std::to_string(running.pid());
  argv.push_back(target.c_str());
  argv.push_back(nullptr);
  g_auto(GStrv) environment = g_environ_setenv(g_get_environ(), "TMPDIR", running.temp().c_str(), TRUE);
  gint status = 0;
  const gboolean ran = g_spawn_sync(nullptr, const_cast<gchar**>(argv.data()), environment,
                                    GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                                G_SPAWN_STDERR_TO_DEV_NULL),
                                    nullptr, nullptr, nullptr, nullptr, &status, nullptr);
  return ran && g_spawn_check_wait_status(status, nullptr);
}

// The total instructions of a callgrind dump and the calls made to kFrameFunction in it.
std::optional<Counts> ReadDump(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::map<std::string, std::string> names;  // callgrind's compressed "(id)" -> function name
  std::string callee;
  Counts counts;
  bool has_total = false;
  for (std::string line; std::getline(in, line);) {
    const bool is_fn = line.rfind("fn=(", 0) == 0, is_cfn = line.rfind("cfn=(", 0) == 0;
    if (is_fn || is_cfn) {
      const std::string rest = line.substr(is_fn ? 3 : 4);
      const auto close = rest.find(')');
      const std::string id = rest.substr(0, close + 1);
      // A name is spelled out where its id first appears. From "fn=(12) main", rest is "(12) main"
      // and close is 3, so "main" is stored from position 5; a later "cfn=(12)" leaves only 4
      // characters and looks the name up. Both kinds of line share the map.
      if (close + 2 < rest.size()) names[id] = rest.substr(close + 2);
      if (is_cfn) callee = names[id];
    } else if (line.rfind("calls=", 0) == 0) {
      // The count belongs to the latest cfn line; stod stops at the space, so "calls=3 120" adds
      // 3.
      if (callee == kFrameFunction) counts.frames += std::stod(line.substr(6));
    } else if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) {
      counts.instructions = std::stod(line.substr(line.find(':') + 1));
      has_total = true;
    }
  }
  // A file without a total counts as no dump, not as zero instructions.
  if (!has_total) return std::nullopt;
  return counts;
}

class CallgrindRun {
 public:
  CallgrindRun(const window_test::RunningProgram& running, std::filesystem::path out_file)
      : running_(running), out_file_(std::move(out_file)) {}

  // What the process did while moves() ran, and in the pause after it.
  std::optional<Counts> Count(const std::function<void()>& moves) {
    if (!Control(running_, {"--zero"})) return std::nullopt;
    // Fixed before the moves at 10 * 800 ms + 1000 ms = 9 s, so that an empty moves() waits as
    // long as a real one and the idle counts can be subtracted.
    const auto until = Clock::now() + kMoves * kBetweenMoves + kAfterMoves;
    moves();
    std::this_thread::sleep_until(until);
    if (!Control(running_, {"--dump"})) return std::nullopt;
    return ReadDump(out_file_.string() + "." + std::to_string(++dumps_));
  }

 private:
  const window_test::RunningProgram& running_;
  std::filesystem::path out_file_;
  // Raised before use: the first dump is read from the out file's name plus ".1", the next from
  // ".2".
  int dumps_ = 0;
};

// Even steps go to b and odd ones to a, so ten moves give five arrivals at each and end on a. The
// pointer should not start at b, or the first move would go nowhere.
std::function<void()> MovesBetween(Display* display, Point a, Point b) {
  return [=] {
    for (int i = 0; i < kMoves; ++i) {
      const Point to = i % 2 == 0 ? b : a;
      window_test::MoveTo(display, to.x, to.y);
      std::this_thread::sleep_for(kBetweenMoves);
    }
  };
}

// With 12 frames while moving and 2 while idle, ten moves give (12 - 2) / 10 = 1 frame each.
WorkPerMove PerMove(const Counts& moving, const Counts& idle) {
  return {(moving.frames - idle.frames) / kMoves, (moving.instructions - idle.instructions) / kMoves};
}

HoverFigures MeasureMoves(Display* display, window_test::RunningProgram& running,
                          const std::filesystem::path& out_file) {
  HoverFigures figures;
  const auto shown = [&](Rgb colour, auto timeout) {
    return WaitForColour(display, {kPageProbe}, colour, Clock::now() + timeout).has_value();
  };
  if (!shown(kHomeColour, kStartTimeout)) {
    figures.trouble = "under callgrind the start page did not show; its error output:\n" + running.ErrorOutput();
    return figures;
  }
  window_test::ClickAt(display, kBackLink.x, kBackLink.y);
  if (!shown(kChapterColour, kPageTimeout)) {
    figures.trouble = "under callgrind the chapter page did not show";
    return figures;
  }
  // Parks the pointer where the first series of moves departs from, and lets any repaint this
  // causes finish before counting starts.
  window_test::MoveTo(display, kToolbarBackgroundA.x, kToolbarBackgroundA.y);
  std::this_thread::sleep_for(kAfterMoves);
  if (!Control(running, {"--instr=on"})) {
    figures.trouble = "callgrind_control could not reach the program";
    return figures;
  }
  CallgrindRun callgrind(running, out_file);
  const auto idle = callgrind.Count([] {});
  const auto still = callgrind.Count(MovesBetween(display, kToolbarBackgroundA, kToolbarBackgroundB));
  const auto changing = callgrind.Count(MovesBetween(display, kBetweenButtons, kLiteratureButton));
  // Without the idle window neither series can be corrected, and a single missing dump leaves both
  // figures empty.
  if (!idle || !still || !changing) {
    figures.trouble = "callgrind gave no counts for the moves";
    return figures;
  }
  figures.still = PerMove(*still, *idle);
  figures.changing = PerMove(*changing, *idle);
  return figures;
}

}  // namespace

bool CanCountInstructions() { return InPath("valgrind") && InPath("callgrind_control"); }

HoverFigures MeasureHover(const window_test::XSession& session, const Program& program) {
  // Declared before running and so destroyed after it, since the program and callgrind's dumps use
  // this folder.
  TempFolder scratch("bench-hover");
  const auto out_file = scratch.Path() + "/callgrind.out";
  std::vector<std::string> command = {"valgrind", "--tool=callgrind", "--instr-atstart=no",
                                      "--callgrind-out-file=" + out_file};
  for (const auto& word : program.command(scratch.Path())) command.push_back(word);
  auto running = std::make_unique<window_test::RunningProgram>(
      command, window_test::Surroundings{session.display_name(), session.bus_address()});
  const HoverFigures figures = MeasureMoves(session.display(), *running, out_file);
  EndWithItsProcesses(running);
  return figures;
}

}  // namespace bench
