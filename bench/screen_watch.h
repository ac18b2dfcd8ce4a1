// Watching screen places for a colour, from outside the program that draws them.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <vector>

#include "bench_book.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// How often the screen is looked at: often enough to time a paint to about a millisecond,
// seldom enough that the X server, which also serves the program, is not kept busy by it.
inline constexpr std::chrono::microseconds kLookInterval{1000};

// The time of the first look that found every place showing the colour; nullopt if none did
// before the deadline. The paint happened at most one interval (and a round trip) before it.
std::optional<Clock::time_point> WaitForColour(Display* display, const std::vector<Point>& places,
                                               Rgb colour, Clock::time_point deadline);

double MillisecondsBetween(Clock::time_point from, Clock::time_point to);

}  // namespace bench
