#include "FakeBackend.h"

#include <cstdlib>

namespace {

vcl::TForm& FormOf(vcl::TControl& control) {
  vcl::TControl* top = &control;
  while (top->Parent()) top = top->Parent();
  return dynamic_cast<vcl::TForm&>(*top);
}

}  // namespace

// The toolkit tells the window which of its controls now holds the focus.
void FakeNative::SetFocus() {
  focusLog->push_back(control->Name);
  FormOf(*control).FocusChanged(control);
}

void FakeWindow::FocusWindow() {
  focusLog->push_back("(window)");
  form->FocusChanged(nullptr);
}

std::unique_ptr<vcl::NativeWindow> FakeBackend::CreateWindow(vcl::TForm& form) {
  auto window = std::make_unique<FakeWindow>();
  window->form = &form;
  window->focusLog = &focusLog;
  windows.push_back(window.get());
  return window;
}

std::unique_ptr<vcl::NativeControl> FakeBackend::Make(vcl::TControl& control) {
  auto native = std::make_unique<FakeNative>();
  native->control = &control;
  native->focusLog = &focusLog;
  natives[&control] = native.get();
  return native;
}

// The form's font ("0" in an 11-pixel face) measures textHeight; other fonts in proportion.
int FakeBackend::TextHeight(const std::string&, const vcl::TFont& font) {
  return std::abs(font.Height()) * textHeight / 11;
}
