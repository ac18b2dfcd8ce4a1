// Real pointer and keyboard events through XTest, as a person at the machine makes them.
#pragma once

#include <X11/Xlib.h>

#include <initializer_list>

namespace window_test {

void MoveTo(Display* display, int x, int y);
void ClickAt(Display* display, int x, int y);  // left button
// Presses the keys in order and releases them in reverse, e.g. {"Alt_L", "F4"}.
// The names are X keysym names; an unknown one throws std::invalid_argument.
void PressKeys(Display* display, std::initializer_list<const char*> keysym_names);

}  // namespace window_test
