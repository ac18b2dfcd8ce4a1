// Real pointer and keyboard events through XTest, as a person at the machine makes them.
#pragma once

#include <X11/Xlib.h>

#include <initializer_list>

namespace window_test {

// The wheel is buttons 4 and 5 to X, one click a notch.
enum class MouseButton : unsigned int { kLeft = 1, kMiddle = 2, kRight = 3, kWheelUp = 4, kWheelDown = 5 };

void MoveTo(Display* display, int x, int y);
// Moves there, then presses and releases the button.
void ClickAt(Display* display, int x, int y, MouseButton button = MouseButton::kLeft);
// Moves there and presses the button, to hold it down for a drag.
void PressAt(Display* display, int x, int y, MouseButton button = MouseButton::kLeft);
// Releases the button wherever the pointer is, without moving it.
void Release(Display* display, MouseButton button = MouseButton::kLeft);
// Presses the keys in order and releases them in reverse, e.g. {"Alt_L", "F4"}.
// The names are X keysym names; an unknown one throws std::invalid_argument.
void PressKeys(Display* display, std::initializer_list<const char*> keysym_names);
// Holds the keys down while the button is clicked there: Ctrl and the wheel.
void ClickWithKeysHeld(Display* display, std::initializer_list<const char*> keysym_names, int x, int y,
                       MouseButton button);
// Types lower-case ASCII letters, digits, spaces and apostrophes, one key each.
void TypeText(Display* display, const char* text);

}  // namespace window_test
