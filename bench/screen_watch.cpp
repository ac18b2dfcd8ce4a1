/*
 * Polls the screen until every given place shows one colour, and returns the time of the look that
 * saw it. The places are folded once into strips; each look then grabs strip after strip and stops
 * at the first wrong pixel. With no places, the first look before the deadline succeeds.
 */
#include "screen_watch.h"

#include <algorithm>
#include <map>
#include <thread>

#include "screen.h"

namespace bench {
namespace {

using window_test::Rect;

// One thin strip per screen row the places lie on, so a look costs a few small requests.
std::vector<Rect> StripsOver(const std::vector<Point>& places) {
  std::map<int, std::pair<int, int>> span_of_row;
  for (const Point& p : places) {
    auto [it, fresh] = span_of_row.try_emplace(p.y, p.x, p.x);
    it->second.first = std::min(it->second.first, p.x);
    it->second.second = std::max(it->second.second, p.x);
  }
  std::vector<Rect> strips;
  // Both ends count: places at x 10 and 14 on row 5 give {10, 5, 5, 1}.
  for (const auto& [y, span] : span_of_row) strips.push_back({span.first, y, span.second - span.first + 1, 1});
  return strips;
}

bool AllShow(Display* display, const std::vector<Rect>& strips, const std::vector<Point>& places,
             Rgb colour) {
  for (const Rect& strip : strips) {
    const window_test::Image image = window_test::Grab(display, strip);
    for (const Point& p : places) {
      if (p.y == strip.y && image.At(p.x, p.y) != colour) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Clock::time_point> WaitForColour(Display* display, const std::vector<Point>& places,
                                               Rgb colour, Clock::time_point deadline) {
  const std::vector<Rect> strips = StripsOver(places);
  // After a look longer than the interval the next starts at once, and missed looks are not made
  // up in a burst.
  for (auto next = Clock::now();; next = std::max(next + kLookInterval, Clock::now())) {
    std::this_thread::sleep_until(next);
    // Taken before the grabs, so their round trips do not add to the measured time.
    const auto sent = Clock::now();
    if (sent >= deadline) return std::nullopt;
    if (AllShow(display, strips, places, colour)) return sent;
  }
}

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace bench
