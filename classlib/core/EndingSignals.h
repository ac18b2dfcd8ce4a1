#pragma once
// Being told to end (the session closing, kill, Ctrl+C in a terminal) ends the program as its
// own close command does, so that the web view and the processes behind it go with it. The
// signal is taken on a thread of its own: when the window's thread is held up and does not
// close the program within a moment, `lastly` ends what the program started and it exits with
// code 0, within two seconds of the signal either way.

#include <functional>

namespace vcl {

// `lastly` runs on that thread just before such an exit.
void EndOnSignals(std::function<void()> lastly);

}  // namespace vcl
