#include "input.h"

#include <X11/extensions/XTest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace window_test {
namespace {

// XTest takes -1 as the screen the pointer is on.
constexpr int kThisScreen = -1;

void FakeButton(Display* display, MouseButton button, bool pressed) {
  XTestFakeButtonEvent(display, static_cast<unsigned int>(button), pressed, CurrentTime);
}

// The window manager takes each press on a window first (to raise and focus it) and holds the
// pointer until it has passed the press on. The server queues what comes meanwhile and hands it
// on as though it happened where the pointer is by then: a release over a link arrives over the
// toolbar, and a press sent meanwhile never reaches the program. A hand on a mouse is far slower
// than the window manager; the test waits until the server shows the button up, which it does
// once the release has gone to the window that had the press.
void WaitUntilReleased(Display* display, MouseButton button) {
  const unsigned int mask = Button1Mask << (static_cast<unsigned int>(button) - 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    Window root, child;
    int root_x, root_y, x, y;
    unsigned int state = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &x, &y, &state);
    if (!(state & mask) || std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

void MoveTo(Display* display, int x, int y) {
  XTestFakeMotionEvent(display, kThisScreen, x, y, CurrentTime);
  XSync(display, False);
}

void ClickAt(Display* display, int x, int y, MouseButton button) {
  PressAt(display, x, y, button);
  Release(display, button);
}

void PressAt(Display* display, int x, int y, MouseButton button) {
  // The motion is a separate round trip so the toolkit knows where the pointer is before
  // the press arrives, as it would with a real mouse.
  MoveTo(display, x, y);
  FakeButton(display, button, true);
  XSync(display, False);
}

void Release(Display* display, MouseButton button) {
  FakeButton(display, button, false);
  XSync(display, False);
  WaitUntilReleased(display, button);
}

namespace {

std::vector<KeyCode> CodesOf(Display* display, std::initializer_list<const char*> keysym_names) {
  std::vector<KeyCode> codes;
  for (const char* name : keysym_names) {
    const KeySym keysym = XStringToKeysym(name);
    const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
    if (code == 0) throw std::invalid_argument(std::string("no key on the keyboard for ") + name);
    codes.push_back(code);
  }
  return codes;
}

void Hold(Display* display, const std::vector<KeyCode>& codes, bool down) {
  if (down)
    for (KeyCode code : codes) XTestFakeKeyEvent(display, code, True, CurrentTime);
  else
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
      XTestFakeKeyEvent(display, *code, False, CurrentTime);
  XSync(display, False);
}

}  // namespace

void PressKeys(Display* display, std::initializer_list<const char*> keysym_names) {
  const std::vector<KeyCode> codes = CodesOf(display, keysym_names);
  Hold(display, codes, true);
  Hold(display, codes, false);
}

void ClickWithKeysHeld(Display* display, std::initializer_list<const char*> keysym_names, int x, int y,
                       MouseButton button) {
  const std::vector<KeyCode> codes = CodesOf(display, keysym_names);
  MoveTo(display, x, y);
  Hold(display, codes, true);
  FakeButton(display, button, true);
  FakeButton(display, button, false);
  XSync(display, False);
  WaitUntilReleased(display, button);
  Hold(display, codes, false);
}

void TypeText(Display* display, const char* text) {
  for (const char* c = text; *c; ++c) {
    const std::string letter(1, *c);
    const char* name = *c == '\'' ? "apostrophe" : *c == ' ' ? "space" : letter.c_str();
    PressKeys(display, {name});
  }
}

}  // namespace window_test
