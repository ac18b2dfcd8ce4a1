#include "input.h"

#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace window_test {
namespace {

constexpr int kThisScreen = -1;

void FakeButton(Display* display, MouseButton button, bool pressed) {
  XTestFakeButtonEvent(display, static_cast<unsigned int>(button), pressed, CurrentTime);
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
