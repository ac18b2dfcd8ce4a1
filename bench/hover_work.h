// The work a program does for mouse moves, counted under callgrind in its UI process.
//
// The program runs under valgrind with callgrind's instrumentation off until the chapter page
// shows; then, for each window of moves, callgrind_control zeroes the counts, the moves are
// made through XTest, and a dump gives what the process executed meanwhile. A frame is one
// call of gsk_renderer_render, which GTK makes for every repaint of the window and for
// nothing else. The same window without moves is subtracted, so timers and the engine's
// own housekeeping are not put on the moves.
#pragma once

#include <optional>
#include <string>

#include "programs.h"
#include "x_session.h"

namespace bench {

struct WorkPerMove {
  double frames = 0;
  double instructions = 0;
};

struct HoverFigures {
  std::optional<WorkPerMove> still;     // moves over places that change no colour
  std::optional<WorkPerMove> changing;  // moves onto and off a button (a link in a web view): "colour moves"
  std::string trouble;
};

// Whether valgrind's callgrind and its callgrind_control are installed.
bool CanCountInstructions();
HoverFigures MeasureHover(const window_test::XSession& session, const Program& program);

}  // namespace bench
