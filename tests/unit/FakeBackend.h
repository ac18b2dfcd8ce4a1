/*
 * Implements the toolkit's interfaces without a screen: calls change plain fields that a test
 * reads back or sets beforehand. The backend makes a fake for each control or window, hands its
 * ownership to the caller and keeps a bare pointer for the test. Focus requests from controls and
 * windows go into one list held by the backend, which shows their order across the whole form.
 */
#pragma once
// A stand-in for the toolkit that records what the class library asks of it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Backend.h"
#include "Buttons.h"
#include "Control.h"
#include "Forms.h"
#include "StdCtrls.h"

struct FakeNative : vcl::NativeControl {
  vcl::TControl* control = nullptr;
  vcl::TRect bounds;
  bool visible = true;
  int invalidations = 0;
  int boundsChanges = 0;
  std::string text;
  // Points at the backend's list, so the backend must outlive the control; SetFocus writes to it
  // without a null check.
  std::vector<std::string>* focusLog = nullptr;

  // Counts each call, even one that sets the same bounds again, so a test can notice needless
  // layout work.
  void SetBounds(const vcl::TRect& b) override {
    bounds = b;
    ++boundsChanges;
  }
  void SetVisible(bool v) override { visible = v; }
  void Invalidate() override { ++invalidations; }
  void SetFocus() override;
  void SetText(const std::string& t) override { text = t; }
};

struct FakeWindow : vcl::NativeWindow {
  vcl::TForm* form = nullptr;
  bool shown = false;
  int invalidations = 0;
  std::string title;  // as set after the window was made
  std::vector<std::string>* focusLog = nullptr;

  void SetBounds(const vcl::TRect&) override {}
  void SetVisible(bool) override {}
  void Invalidate() override { ++invalidations; }
  // Leaves no trace in the log; FocusWindow is the call that records "(window)" and tells the form
  // that no control has the focus.
  void SetFocus() override {}
  void Show() override { shown = true; }
  void FocusWindow() override;
  void SetText(const std::string& t) override { title = t; }
};

class FakeBackend : public vcl::Backend {
 public:
  int pixelsPerInch = 96;
  int textHeight = 13;  // what "0" measures in the form's font
  std::vector<std::pair<std::string, std::string>> errorBoxes;  // caption, text
  std::vector<std::string> focusLog;
  // Not owned: an entry is good only while the caller of the Create method keeps the native.
  // Making a second native for a control replaces its entry.
  std::map<const vcl::TControl*, FakeNative*> natives;
  std::vector<FakeWindow*> windows;  // in the order they were made

  std::unique_ptr<vcl::NativeWindow> CreateWindow(vcl::TForm& form) override;
  std::unique_ptr<vcl::NativeControl> CreatePanel(vcl::TWinControl& c, vcl::NativeControl&) override { return Make(c); }
  std::unique_ptr<vcl::NativeControl> CreatePainted(vcl::TControl& c, vcl::NativeControl&) override { return Make(c); }
  std::unique_ptr<vcl::NativeControl> CreateButton(vcl::TSpeedButton& c, vcl::NativeControl&) override {
    return Make(c);
  }
  std::unique_ptr<vcl::NativeControl> CreateEdit(vcl::TEdit& c, vcl::NativeControl&) override { return Make(c); }
  std::unique_ptr<vcl::NativeControl> Embed(vcl::TWinControl& c, vcl::NativeWidget*, vcl::NativeControl&) override {
    return Make(c);
  }
  int ScreenPixelsPerInch() override { return pixelsPerInch; }
  // Scales by whole numbers, dropping the fraction: with textHeight 13, a font of height -22 gives
  // 22 * 13 / 11 = 26, and one of -8 gives 104 / 11 = 9.
  int TextHeight(const std::string&, const vcl::TFont& font) override;
  // Returns at once, so a test never waits here for events.
  void RunLoop() override {}
  void QuitLoop() override { quitRequested = true; }
  void ShowErrorBox(const std::string& caption, const std::string& text, vcl::TForm*) override {
    errorBoxes.emplace_back(caption, text);
  }
  bool quitRequested = false;

  // Throws std::out_of_range for a control that was given no native, rather than reporting 0.
  int Invalidations(const vcl::TControl* control) const { return natives.at(control)->invalidations; }

 private:
  std::unique_ptr<vcl::NativeControl> Make(vcl::TControl& control);
};
