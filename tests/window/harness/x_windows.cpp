/*
 * Asks the X server about top-level windows and the properties that clients and the window manager
 * set on them. Numeric and atom properties go through LongsProperty, which gives an empty vector
 * when there is nothing usable, so callers judge a property by how many values came back. The
 * process lookups build on one another: ShownClients filters the window manager's client list, and
 * the other two narrow its result. Nothing is cached, so each call gives the state at that moment,
 * and a caller expecting a change has to ask again.
 */
#include "x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <utility>

namespace window_test {
namespace {

// Format-32 properties arrive as longs whatever their declared type.
std::vector<long> LongsProperty(Display* display, Window window, const char* name, Atom type) {
  Atom actual_type = None;
  int actual_format = 0;
  unsigned long count = 0, bytes_after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, name, False);
  std::vector<long> values;
  // The length counts 32-bit units, so at most 1024 values are read. A missing property or one of
  // another type still returns Success, but with no items, and so ends as an empty vector.
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual_type,
                         &actual_format, &count, &bytes_after, &data) == Success &&
      data != nullptr && actual_format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  // Xlib can allocate a buffer even when there are no values to take, so it is freed whatever the
  // checks above decided.
  if (data != nullptr) XFree(data);
  return values;
}

// IsViewable also needs every ancestor to be mapped, so a client inside an unmapped frame does not
// count.
bool IsShown(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

// Climbs from candidate towards the root. The root itself never matches, even when passed as
// ancestor, and None gives false at once.
bool IsSameOrDescendant(Display* display, Window candidate, Window ancestor) {
  const Window root = DefaultRootWindow(display);
  while (candidate != None && candidate != root) {
    if (candidate == ancestor) return true;
    Window root_return = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, candidate, &root_return, &parent, &children, &count) == 0) return false;
    // Only the parent is wanted, but XQueryTree allocates the child list as well.
    if (children != nullptr) XFree(children);
    candidate = parent;
  }
  return false;
}

}  // namespace

std::vector<std::pair<Window, pid_t>> ShownClients(Display* display) {
  const auto clients =
      LongsProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW);
  std::vector<std::pair<Window, pid_t>> shown;
  for (long client : clients) {
    const Window window = static_cast<Window>(client);
    const auto pids = LongsProperty(display, window, "_NET_WM_PID", XA_CARDINAL);
    // A client without exactly one _NET_WM_PID value is left out. The list's order is kept, which
    // ClientOfProcess relies on when it takes the front.
    if (pids.size() == 1 && IsShown(display, window)) shown.emplace_back(window, static_cast<pid_t>(pids[0]));
  }
  return shown;
}

std::vector<Window> ClientsOfProcess(Display* display, pid_t pid) {
  std::vector<Window> windows;
  for (const auto& [window, owner] : ShownClients(display))
    if (owner == pid) windows.push_back(window);
  return windows;
}

std::optional<Window> ClientOfProcess(Display* display, pid_t pid) {
  const auto windows = ClientsOfProcess(display, pid);
  if (windows.empty()) return std::nullopt;
  return windows.front();
}

std::string WindowTitle(Display* display, Window window) {
  for (const auto& [name, type] : {std::pair{"_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False)},
                                   std::pair{"WM_NAME", XA_STRING}}) {
    Atom actual_type = None;
    int actual_format = 0;
    unsigned long count = 0, bytes_after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // For this 8-bit property, 1024 units of 32 bits allow up to 4096 bytes. An absent, empty or
    // differently typed name leaves title empty, and the loop goes on to the next.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actual_type, &actual_format, &count, &bytes_after, &data) == Success &&
        data != nullptr && actual_format == 8) {
      title.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    if (!title.empty()) return title;
  }
  return "";
}

// WM_STATE is both the property's name and its type. Its presence is what counts, not the state it
// holds.
bool IsManagedByWindowManager(Display* display, Window window) {
  const Atom wm_state = XInternAtom(display, "WM_STATE", False);
  return !LongsProperty(display, window, "WM_STATE", wm_state).empty();
}

Rect GeometryOnScreen(Display* display, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  int x = 0, y = 0;
  Window child = None;
  // The attributes give a position relative to the parent, which may be the window manager's
  // frame, so the client's own corner is translated to root coordinates. A client 1 right of and
  // 20 below the corner of a frame at 100,50 gives 101,70.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return Rect{x, y, attributes.width, attributes.height};
}

std::optional<FrameExtents> FrameExtentsOf(Display* display, Window window) {
  const auto values = LongsProperty(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (values.size() != 4) return std::nullopt;
  return FrameExtents{values[0], values[1], values[2], values[3]};
}

std::vector<std::string> WindowStates(Display* display, Window window) {
  std::vector<std::string> names;
  for (long atom : LongsProperty(display, window, "_NET_WM_STATE", XA_ATOM)) {
    char* name = XGetAtomName(display, static_cast<Atom>(atom));
    if (name != nullptr) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  return names;
}

void RequestActivation(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // source: a pager, which window managers obey without question
  event.xclient.data.l[1] = CurrentTime;
  // The event goes to the root with the substructure masks, because that is where a window manager
  // listens for such requests.
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  // Waits until the server has processed the request, not until the window manager has acted on
  // it, so focus may arrive later.
  XSync(display, False);
}

bool HasInputFocus(Display* display, Window window) {
  Window focus = None;
  int revert_to = 0;
  XGetInputFocus(display, &focus, &revert_to);
  // A toolkit may put the focus on an inner window, so comparing with the top-level window alone
  // would miss it.
  return IsSameOrDescendant(display, focus, window);
}

}  // namespace window_test
