#include "run.h"

#include <functional>
#include <memory>
#include <thread>

#include "TempFolder.h"
#include "input.h"
#include "process_tree.h"
#include "running_program.h"
#include "screen.h"
#include "screen_watch.h"
#include "statistics.h"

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

// The milliseconds from the program's start until its start page shows.
std::optional<double> FirstPaint(Display* display, Clock::time_point started) {
  const auto painted = WaitForColour(display, {kPageProbe}, kHomeColour, started + kStartTimeout);
  if (!painted) return std::nullopt;
  return MillisecondsBetween(started, *painted);
}

// The median of clicks at the toolbar buttons' places, from the chapter and back to it; nullopt
// when a click does not show its page.
std::optional<double> ButtonClicks(Display* display) {
  std::vector<double> clicks;
  for (int i = 0; i < kTimedClicks; ++i) {
    const bool literature = i % 2 == 0;
    // Both pages hide the viewer's toolbar: the click is done when the page fills its place too.
    const auto took = ClickAndTime(display, literature ? kLiteratureButton : kAuthorsButton,
                                   {kPageProbe, kToolbarBackgroundA}, literature ? kLiteratureColour : kAuthorsColour,
                                   kPageTimeout);
    if (!took || !ClickAndTime(display, kBackLink, kChapterColour)) return std::nullopt;
    clicks.push_back(*took);
  }
  return Median(clicks);
}

// From the chapter to the small archive and back by its link, a few times.
void ArchiveClicks(Display* display, RunFigures& figures) {
  std::vector<double> there, back;
  for (int i = 0; i < kTimedClicks; ++i) {
    const auto to_archive = ClickAndTime(display, kSmallArchiveLink, kSmallArchiveColour);
    const auto to_book = to_archive ? ClickAndTime(display, kBackLink, kChapterColour) : std::nullopt;
    if (!to_book) return;
    there.push_back(*to_archive);
    back.push_back(*to_book);
  }
  figures.archive_click_ms = Median(there);
  figures.back_click_ms = Median(back);
}

// Opens the page behind a link on the chapter until its pictures show, then goes back to the
// chapter by way of the home page.
std::optional<double> OpenAndComeBack(Display* display, Point link) {
  const auto took = ClickAndTime(display, link, ArchiveImageCentres(), kArchiveImageColour, kArchiveTimeout);
  if (!took || !ClickAndTime(display, kHomeButton, kHomeColour) || !ClickAndTime(display, kBackLink, kChapterColour)) {
    return std::nullopt;
  }
  return took;
}

// The contents archive and its loose copy, in the order the plan gives.
void ArchiveAndLoose(Display* display, const RunPlan& plan, RunFigures& figures) {
  const Point first = plan.archive_first ? kArchiveLink : kLooseLink;
  const Point second = plan.archive_first ? kLooseLink : kArchiveLink;
  auto& first_figure = plan.archive_first ? figures.archive_paint_ms : figures.loose_paint_ms;
  auto& second_figure = plan.archive_first ? figures.loose_paint_ms : figures.archive_paint_ms;
  if ((first_figure = OpenAndComeBack(display, first))) second_figure = OpenAndComeBack(display, second);
}

// Everything measured once the start page shows, phase by phase; what went wrong, "" when nothing.
std::string MeasureShownProgram(Display* display, pid_t pid, const RunPlan& plan, RunFigures& figures) {
  std::this_thread::sleep_for(kSettleBeforeMemory);
  figures.memory = window_test::MemoryOfTree(pid);
  if (!ClickAndTime(display, kBackLink, kChapterColour))
    return "the link from the start page to the chapter did not lead there";
  figures.click_ms = ButtonClicks(display);
  if (!figures.click_ms) return "a click at a toolbar button's place did not show its page";
  if (!plan.archive) return "";
  ArchiveClicks(display, figures);
  if (!figures.back_click_ms) return "a click to the small archive or back from it did not show its page";
  ArchiveAndLoose(display, plan, figures);
  return figures.archive_paint_ms ? "" : "the contents archive did not show its pictures";
}

// Only the archive and its loose copy, once the start page shows.
std::string MeasureArchiveOnly(Display* display, const RunPlan& plan, RunFigures& figures) {
  if (!ClickAndTime(display, kBackLink, kChapterColour))
    return "the link from the start page to the chapter did not lead there";
  ArchiveAndLoose(display, plan, figures);
  return figures.archive_paint_ms && figures.loose_paint_ms ? "" : "the contents archive or its copy did not show";
}

RunFigures Measure(const window_test::XSession& session, const Program& program,
                   const std::function<std::string(Display*, pid_t, RunFigures&)>& shown) {
  RunFigures figures;
  TempFolder scratch("bench-run");
  const auto command = program.command(scratch.Path());
  const auto started = Clock::now();
  auto running = std::make_unique<RunningProgram>(
      command, window_test::Surroundings{session.display_name(), session.bus_address()});
  figures.first_paint_ms = FirstPaint(session.display(), started);
  figures.trouble = figures.first_paint_ms
                        ? shown(session.display(), running->pid(), figures)
                        : "the start page did not show within 30 s; its error output:\n" + running->ErrorOutput();
  EndWithItsProcesses(running);
  return figures;
}

}  // namespace

RunFigures MeasureRun(const window_test::XSession& session, const Program& program, const RunPlan& plan) {
  return Measure(session, program, [&plan](Display* display, pid_t pid, RunFigures& figures) {
    return MeasureShownProgram(display, pid, plan, figures);
  });
}

RunFigures MeasureArchiveRun(const window_test::XSession& session, const Program& viewer, const RunPlan& plan) {
  return Measure(session, viewer, [&plan](Display* display, pid_t, RunFigures& figures) {
    return MeasureArchiveOnly(display, plan, figures);
  });
}

}  // namespace bench
