#include "run.h"

#include <memory>
#include <thread>

#include "input.h"
#include "process_tree.h"
#include "running_program.h"
#include "screen.h"
#include "screen_watch.h"
#include "statistics.h"
#include "temp_folder.h"

namespace bench {
namespace {

using namespace std::chrono_literals;
using window_test::RunningProgram;

constexpr auto kStartTimeout = 30s;
constexpr auto kPageTimeout = 10s;
constexpr auto kArchiveTimeout = 20s;
// The start page is painted; what the programs still do right after it (the viewer hides its
// toolbar, the engine finishes the load) is let settle before the memory is read.
constexpr auto kSettleBeforeMemory = 500ms;
// A reader's pointer reaches a button before the click; its hover paint is not the click's.
constexpr auto kPointerRest = 150ms;
constexpr auto kSettleAfterPage = 200ms;
constexpr int kTimedClicks = 4;
constexpr Point kHomeButton{84, 36};

// Clicks at a place once the pointer has rested there; the milliseconds until the page
// colour shows at kPageProbe (or at every one of places), nullopt if it does not in time.
std::optional<double> ClickAndTime(Display* display, Point at, const std::vector<Point>& places, Rgb colour,
                                   std::chrono::milliseconds timeout) {
  window_test::MoveTo(display, at.x, at.y);
  std::this_thread::sleep_for(kPointerRest);
  const auto clicked = Clock::now();
  window_test::ClickAt(display, at.x, at.y);
  const auto painted = WaitForColour(display, places, colour, clicked + timeout);
  if (!painted) return std::nullopt;
  std::this_thread::sleep_for(kSettleAfterPage);
  return MillisecondsBetween(clicked, *painted);
}

std::optional<double> ClickAndTime(Display* display, Point at, Rgb colour) {
  return ClickAndTime(display, at, {kPageProbe}, colour, kPageTimeout);
}

}  // namespace

RunFigures MeasureRun(const window_test::XSession& session, const Program& program, const RunPlan& plan) {
  RunFigures figures;
  Display* display = session.display();
  window_test::TempFolder scratch("bench-run");
  const auto command = program.command(scratch.path());

  const auto started = Clock::now();
  auto running = std::make_unique<RunningProgram>(
      command, window_test::Surroundings{session.display_name(), session.bus_address()});
  const auto painted = WaitForColour(display, {kPageProbe}, kHomeColour, started + kStartTimeout);
  if (!painted) {
    figures.trouble = "the start page did not show within 30 s; its error output:\n" + running->ErrorOutput();
    EndWithItsProcesses(running);
    return figures;
  }
  figures.first_paint_ms = MillisecondsBetween(started, *painted);
  std::this_thread::sleep_for(kSettleBeforeMemory);
  figures.memory = MemoryOfTree(running->pid());

  if (!ClickAndTime(display, kBackLink, kChapterColour)) {
    figures.trouble = "the link from the start page to the chapter did not lead there";
    EndWithItsProcesses(running);
    return figures;
  }
  std::vector<double> clicks;
  for (int i = 0; i < kTimedClicks; ++i) {
    const bool literature = i % 2 == 0;
    // Both pages hide the viewer's toolbar: the click is done when the page fills its place too.
    const auto took = ClickAndTime(display, literature ? kLiteratureButton : kAuthorsButton,
                                   {kPageProbe, kToolbarBackgroundA}, literature ? kLiteratureColour : kAuthorsColour,
                                   kPageTimeout);
    if (!took || !ClickAndTime(display, kBackLink, kChapterColour)) {
      figures.trouble = "a click at a toolbar button's place did not show its page";
      break;
    }
    clicks.push_back(*took);
  }
  if (clicks.size() == kTimedClicks) figures.click_ms = Median(clicks);

  if (plan.archive && figures.trouble.empty()) {
    const auto open_and_come_back = [&](Point link) -> std::optional<double> {
      const auto took = ClickAndTime(display, link, ArchiveImageCentres(), kArchiveImageColour, kArchiveTimeout);
      if (!took || !ClickAndTime(display, kHomeButton, kHomeColour) ||
          !ClickAndTime(display, kBackLink, kChapterColour)) {
        return std::nullopt;
      }
      return took;
    };
    const Point first = plan.archive_first ? kArchiveLink : kLooseLink;
    const Point second = plan.archive_first ? kLooseLink : kArchiveLink;
    auto& first_figure = plan.archive_first ? figures.archive_paint_ms : figures.loose_paint_ms;
    auto& second_figure = plan.archive_first ? figures.loose_paint_ms : figures.archive_paint_ms;
    if ((first_figure = open_and_come_back(first))) second_figure = open_and_come_back(second);
    if (!figures.archive_paint_ms) figures.trouble = "the contents archive did not show its pictures";
  }
  EndWithItsProcesses(running);
  return figures;
}

}  // namespace bench
