/*
 * Sets up the form on a fake backend and a fake engine, and lets tests act on its toolbar by
 * coordinates. A test calls Start first, as the backend and engine pointers are null until then;
 * mouse helpers go through the application's Dispatch to the toolbar, and the query helpers read
 * the outcome from the buttons and the backend.
 */
#pragma once
// The viewer's window on stand-ins for the toolkit and the web engine.
#include <gtest/gtest.h>

#include "FakeEngine.h"
#include "FakePlatform.h"
#include "Unit1.h"

class ViewerTest : public testing::Test {
 protected:
  FakeBackend* backend = nullptr;
  FakeEngine* engine = nullptr;
  bool failFirstNavigate = false;

  // Set failFirstNavigate before this call: it reaches the engine as the engine is made, so a page
  // opened while the form is being created already fails.
  void Start(int textHeight = 13, int pixelsPerInch = 96) {
    backend = &InitializeWithFakes([this](browser::EngineEvents events) {
      auto made = std::make_unique<FakeEngine>(std::move(events));
      engine = made.get();
      engine->failNavigate = failFirstNavigate;
      return made;
    });
    // Both measures must be in place before CreateForm, so that whatever the form measures while
    // it is built sees them.
    backend->textHeight = textHeight;
    backend->pixelsPerInch = pixelsPerInch;
    vcl::Application->CreateForm(Form1);
    // From here on pages open again; only navigation during creation was to fail.
    engine->failNavigate = false;
    Form1->ClientResized(1024, 768);
  }

  void TearDown() override {
    vcl::Application->Terminate();
    vcl::Application->Run();
  }

  // Mouse input as the toolkit delivers it to the toolbar, in the toolbar's coordinates.
  using Action = vcl::TWinControl::MouseAction;
  void Toolbar(Action action, int x, int y, vcl::TMouseButton button = vcl::TMouseButton::mbLeft) {
    vcl::Application->Dispatch([&] { Form1->GroupBox1->DispatchMouse(action, button, {}, x, y); });
  }
  void MoveTo(int x, int y) { Toolbar(Action::Move, x, y); }
  void Press(int x, int y, vcl::TMouseButton button = vcl::TMouseButton::mbLeft) {
    Toolbar(Action::Down, x, y, button);
  }
  void Release(int x, int y, vcl::TMouseButton button = vcl::TMouseButton::mbLeft) {
    Toolbar(Action::Up, x, y, button);
  }
  // Sends no move beforehand; a test that needs the pointer over the button first calls MoveTo
  // itself.
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }

  // Counts from 1, as the buttons' names do; n must be 1 to 5, for it indexes the array unchecked.
  vcl::TSpeedButton* Button(int n) {
    vcl::TSpeedButton* buttons[] = {Form1->SpeedButton1, Form1->SpeedButton2, Form1->SpeedButton3, Form1->SpeedButton4,
                                    Form1->SpeedButton5};
    return buttons[n - 1];
  }
  // A copy of the counts, so a test can take one before an action and one after and compare them
  // control by control. The window's own count is not in it.
  std::map<const vcl::TControl*, int> Invalidations() const {
    std::map<const vcl::TControl*, int> counts;
    for (const auto& [control, native] : backend->natives) counts[control] = native->invalidations;
    return counts;
  }

  // "A" for aqua, "F" for fuchsia, one letter a button.
  std::string Colours() {
    std::string colours;
    // Any colour other than aqua is given as F; with only the second button aqua the result is
    // "FAFFF".
    for (int n = 1; n <= 5; ++n) colours += Button(n)->Font.Color() == vcl::clAqua ? 'A' : 'F';
    return colours;
  }
};
