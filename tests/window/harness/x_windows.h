// What the window manager and the X server say about top-level windows.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace window_test {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int right() const { return x + width; }    // exclusive
  int bottom() const { return y + height; }  // exclusive
  bool Contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }
  friend bool operator==(const Rect&, const Rect&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
  }
};

// Left, right, top, bottom, as _NET_FRAME_EXTENTS has them.
using FrameExtents = std::array<long, 4>;

// The managed, viewable client windows whose _NET_WM_PID is pid, in the order they were mapped.
std::vector<Window> ClientsOfProcess(Display* display, pid_t pid);
// The first of them.
std::optional<Window> ClientOfProcess(Display* display, pid_t pid);
// Every managed, viewable client window with the process that says it owns it (_NET_WM_PID), for
// a program started by another that did not wait for it, as a desktop launcher starts one.
std::vector<std::pair<Window, pid_t>> ShownClients(Display* display);
// The title a window manager shows: _NET_WM_NAME, else WM_NAME.
std::string WindowTitle(Display* display, Window window);
bool IsManagedByWindowManager(Display* display, Window window);  // it has WM_STATE
Rect GeometryOnScreen(Display* display, Window window);
std::optional<FrameExtents> FrameExtentsOf(Display* display, Window window);
// Names of the atoms in the window's _NET_WM_STATE, e.g. "_NET_WM_STATE_MAXIMIZED_VERT".
std::vector<std::string> WindowStates(Display* display, Window window);

// Asks the window manager to raise and focus the window, as a pager would.
void RequestActivation(Display* display, Window window);
// The keyboard focus is on the window or one of its descendants.
bool HasInputFocus(Display* display, Window window);

}  // namespace window_test
