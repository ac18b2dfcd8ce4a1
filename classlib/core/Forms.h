#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Backend.h"
#include "Control.h"
#include "Exception.h"
#include "FormReader.h"

namespace vcl {

// A top-level window whose components are declared in a form definition.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
  TWindowState WindowState = TWindowState::wsNormal;
  int PixelsPerInch = 96;
  int DesignTextHeight = 13;
  TNotifyEvent OnCreate;

  void SetClientWidth(int width) { SetWidth(width); }
  void SetClientHeight(int height) { SetHeight(height); }

  void Close();
  void Show();
  // Shows the application's title on the window, when it has changed.
  void ShowTitle();
  TControl* ActiveControl() const { return activeControl_; }
  // The keyboard moves to the next control of the tab order (the previous one going back),
  // round from the last to the first; false when no control can take it.
  bool FocusNext(bool forward);
  // The keyboard moves to the next of the form's parts that hold controls taking it (the
  // toolbar, the page), where it left that part.
  void FocusNextPane();

  // Called by the application object once the form is constructed.
  void DoCreate();
  void CreateWindow(Backend& backend);

  // Events from the toolkit.
  void ClientResized(int width, int height);
  void Activated();
  void FocusChanged(TControl* control);
  // A key nothing focused in the toolkit took: the focused control's, or else a short cut's.
  bool KeyPressed(const TKeyPress& key);
  void ControlHidden(TControl& control) override;

 protected:
  // Creates the components that the definition declares, binds them and scales the form.
  void LoadDefinition(const char* definition, const FormBindings& bindings);

 private:
  void ScaleToScreen(Backend& backend);
  TWinControl* FirstTabStop(TWinControl& parent);
  TControl* activeControl_ = nullptr;
  NativeWindow* window_ = nullptr;
};

// The program as a whole: its forms, its main loop and how it shows errors.
class TApplication : public TComponent {
 public:
  constexpr TApplication() : TComponent(nullptr) {}
  ~TApplication() override;

  // Runs the program on the platform's toolkit, connected to its display.
  void Initialize(std::unique_ptr<Backend> backend);

  template <class T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>(this);
    reference = form.get();
    AddForm(std::move(form));
  }
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  TForm* MainForm() const { return mainForm_; }
  // The text of the program's taskbar entry (its main window's title) and its error boxes'
  // caption; set it with SetTitle once the main window exists. Unicode, not the locale's set:
  // a book's title is its own words, which a bare session's C locale cannot spell.
  std::u16string Title;
  void SetTitle(const std::u16string& title);
  std::string ExeName() const;

  // Shows the error box for an exception that left an event handler; the program runs on.
  void ShowException(const std::exception& error);
  // Runs an event handler, reporting whatever it throws.
  void Dispatch(const std::function<void()>& handler);
  // Reports an error that keeps the main window from being created; returns the exit code.
  int ShowFatalException(const std::exception& error);

  Backend& Platform();

 private:
  void AddForm(std::unique_ptr<TForm> form);
  void DestroyForms();
  std::unique_ptr<Backend> backend_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

extern TApplication* const Application;

// The form a control is placed on; null for one on none.
TForm* GetParentForm(const TControl& control);

// The application title for an executable: its name without folder, cut before the first
// ".", with every character after the first in lower case.
std::u16string TitleFromExeName(const std::string& exePath);

}  // namespace vcl
