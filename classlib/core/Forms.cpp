/*
 * Builds forms from their definitions, moves the keyboard between their controls and runs the
 * application that owns them. The application must be given its backend first, since a form asks
 * for it while scaling itself and again for its window. A new form is adopted by the application,
 * runs its OnCreate handler and then gets its window, and the first to get that far becomes the
 * main form. The main loop runs until Terminate, after which the forms are destroyed. A form keeps
 * its focused control in activeControl_, which the tab, pane, key and hiding code share.
 */
#include "Forms.h"

#include <glib.h>

#include <algorithm>
#include <iostream>
#include <utility>

#include "Strings.h"

namespace vcl {

namespace {
// Made before the program starts, by the compiler rather than by code that runs first.
constinit TApplication applicationInstance;

void SetFontDensity(TControl& control, int pixelsPerInch) {
  control.Font.PixelsPerInch = pixelsPerInch;
  if (auto* parent = dynamic_cast<TWinControl*>(&control))
    for (TControl* child : parent->Controls()) SetFontDensity(*child, pixelsPerInch);
}
}  // namespace

TApplication* const Application = &applicationInstance;

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  Font.SetHeight(-11);
  ParentFont = false;
  ParentColor = false;
  SetBounds(0, 0, 320, 240);
}

// The components go while this is still a TForm: in the base destructor, virtual calls would no
// longer reach TForm's overrides and its fields would be gone.
TForm::~TForm() { DestroyComponents(); }

// Reading comes first because scaling works on the controls the definition creates.
void TForm::LoadDefinition(const char* definition, const FormBindings& bindings) {
  ReadForm(*this, definition, bindings);
  ScaleToScreen(Application->Platform());
}

// Scales in two steps: the font by screen density, then the layout by how tall "0" comes out in
// that font. At 192 pixels per inch against 96, a height of -11 becomes -22; if the text then
// measures 26 against 13, a 320 by 240 form becomes 640 by 480.
void TForm::ScaleToScreen(Backend& backend) {
  const int screenPpi = backend.ScreenPixelsPerInch();
  SetFontDensity(*this, screenPpi);
  if (screenPpi != PixelsPerInch) {
    Font.SetHeight(MulDiv(Font.Height(), screenPpi, PixelsPerInch));
    ParentFont = false;
  }
  const int measured = backend.TextHeight("0", Font);
  if (measured == DesignTextHeight || measured <= 0) return;
  // Walks a copy of the child list, so the loop does not depend on the list staying unchanged
  // while children are scaled.
  for (TControl* child : std::vector<TControl*>(Controls())) child->ScaleBy(measured, DesignTextHeight);
  SetBounds(Left(), Top(), MulDiv(Width(), measured, DesignTextHeight), MulDiv(Height(), measured, DesignTextHeight));
}

void TForm::DoCreate() {
  if (OnCreate) Application->Dispatch([this] { OnCreate(this); });
}

void TForm::CreateWindow(Backend& backend) {
  auto window = backend.CreateWindow(*this);
  // The plain pointer is taken before ownership moves to SetNative; window_ never owns the window.
  window_ = window.get();
  SetNative(std::move(window));
  CreateChildNatives(backend);
}

void TForm::Show() {
  if (window_) window_->Show();
}

void TForm::ShowTitle() {
  if (window_) window_->SetText(Utf16ToUtf8(Application->Title));
}

void TForm::Close() {
  if (Application->MainForm() == this)
    Application->Terminate();
  else
    SetVisible(false);
}

void TForm::ClientResized(int width, int height) { SetBounds(Left(), Top(), width, height); }

namespace {

// The controls the keyboard reaches, in tab order.
void CollectTabStops(const TWinControl& parent, std::vector<TControl*>& stops) {
  for (TControl* c : parent.TabOrderedControls()) {
    // A control that takes the focus is one stop, and its own children are not searched.
    if (c->CanFocus())
      stops.push_back(c);
    else if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Showing() && w->Enabled)
      CollectTabStops(*w, stops);
  }
}

// The form's own child that holds the control.
const TControl* PaneOf(const TControl* control, const TForm& form) {
  while (control && control->Parent() != &form) control = control->Parent();
  // Null when the control was null or has no ancestor directly on this form.
  return control;
}

}  // namespace

TForm* GetParentForm(const TControl& control) {
  const TControl* top = &control;
  while (top->Parent()) top = top->Parent();
  return dynamic_cast<TForm*>(const_cast<TControl*>(top));
}

bool TForm::FocusNext(bool forward) {
  std::vector<TControl*> stops;
  CollectTabStops(*this, stops);
  if (stops.empty()) return false;
  const auto at = std::find(stops.begin(), stops.end(), activeControl_);
  const std::size_t n = stops.size();
  std::size_t next = forward ? 0 : n - 1;
  // Going back adds n - 1 instead of subtracting 1, which keeps the unsigned index from wrapping
  // below zero: with 4 stops, index 0 goes to (0 + 3) % 4 = 3, and forward from 3 to 0. A focus
  // outside the list starts at the first or last stop.
  if (at != stops.end()) next = (std::size_t(at - stops.begin()) + (forward ? 1 : n - 1)) % n;
  stops[next]->EnterFocus(forward);
  return true;
}

void TForm::FocusNextPane() {
  std::vector<TControl*> panes;
  for (TControl* c : TabOrderedControls()) {
    std::vector<TControl*> stops;
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Showing() && w->Enabled) CollectTabStops(*w, stops);
    if (c->CanFocus() || !stops.empty()) panes.push_back(c);
  }
  if (panes.empty()) return;
  const auto at = std::find(panes.begin(), panes.end(), PaneOf(activeControl_, *this));
  TControl* pane = at == panes.end() || at + 1 == panes.end() ? panes.front() : *(at + 1);
  if (pane == PaneOf(activeControl_, *this)) return;
  if (pane->CanFocus()) return pane->SetFocus();
  std::vector<TControl*> stops;
  // A pane that cannot take the focus itself was listed only as a TWinControl with at least one
  // stop, which the cast and front() rely on.
  CollectTabStops(static_cast<TWinControl&>(*pane), stops);
  stops.front()->SetFocus();
}

bool TForm::KeyPressed(const TKeyPress& key) {
  if (activeControl_ && activeControl_->KeyPressed(key)) return true;
  return ShortCut(key);
}

void TForm::Activated() {
  if (activeControl_) return;
  if (TWinControl* first = FirstTabStop(*this)) first->SetFocus();
}

// Window-less controls are left out: the window comes up with the keyboard in the page, and
// the toolbar's buttons look as they always did until the reader takes the keyboard to them.
TWinControl* TForm::FirstTabStop(TWinControl& parent) {
  for (TControl* c : parent.TabOrderedControls()) {
    auto* w = dynamic_cast<TWinControl*>(c);
    if (!w) continue;
    if (w->CanFocus()) return w;
    if (w->Showing() && w->Enabled)
      if (TWinControl* inner = FirstTabStop(*w)) return inner;
  }
  return nullptr;
}

void TForm::FocusChanged(TControl* control) {
  if (control == activeControl_) return;
  // The field changes before either control is told, so both already see the new active control.
  TControl* left = std::exchange(activeControl_, control);
  if (left) left->FocusChanged();
  if (control) control->FocusChanged();
}

// The keyboard goes on to what is left to see; to the window itself where nothing is.
void TForm::ControlHidden(TControl& control) {
  // Walks up from the focused control, since what was hidden may be a panel around it; hiding
  // anything else leaves the focus alone.
  for (TControl* c = activeControl_; c; c = c->Parent()) {
    if (c != &control) continue;
    FocusChanged(nullptr);
    if (TWinControl* next = FirstTabStop(*this))
      next->SetFocus();
    else if (window_)
      window_->FocusWindow();
    return;
  }
}

TApplication::~TApplication() = default;

void TApplication::Initialize(std::unique_ptr<Backend> backend) {
  backend_ = std::move(backend);
  terminated_ = false;
  if (Title.empty()) Title = TitleFromExeName(ExeName());
}

Backend& TApplication::Platform() {
  if (!backend_) throw Exception("The application was not initialised");
  return *backend_;
}

// While the first form's OnCreate runs there is no main form yet, so a Close there hides the form
// and does not end the program.
void TApplication::AddForm(std::unique_ptr<TForm> form) {
  TForm* raw = form.get();
  Adopt(std::move(form));
  raw->DoCreate();
  raw->CreateWindow(Platform());
  if (!mainForm_) mainForm_ = raw;
}

void TApplication::Run() {
  // A Terminate called before the loop starts is remembered in terminated_, and the loop is then
  // skipped.
  if (mainForm_ && !terminated_) {
    mainForm_->Show();
    backend_->RunLoop();
  }
  DestroyForms();
}

void TApplication::DestroyForms() {
  // Cleared first, so that nothing run during the destruction finds a pointer to a form already
  // gone.
  mainForm_ = nullptr;
  DestroyComponents();
}

void TApplication::Terminate() {
  terminated_ = true;
  if (backend_) backend_->QuitLoop();
}

void TApplication::SetTitle(const std::u16string& title) {
  Title = title;
  if (mainForm_) mainForm_->ShowTitle();
}

std::string TApplication::ExeName() const {
  g_autofree gchar* path = g_file_read_link("/proc/self/exe", nullptr);
  return path ? path : "";
}

void TApplication::ShowException(const std::exception& error) {
  SetCaptureControl(nullptr);
  const std::string text = MessageWithFullStop(error.what());
  if (backend_)
    backend_->ShowErrorBox(Utf16ToUtf8(Title), text, mainForm_);
  else
    std::cerr << Utf16ToUtf8(Title) << ": " << text << '\n';
}

// Only exceptions derived from std::exception are reported here; others pass on to the caller.
void TApplication::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

int TApplication::ShowFatalException(const std::exception& error) {
  const auto* vclError = dynamic_cast<const Exception*>(&error);
  const std::string exe = ExeName();
  // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is kept.
  const std::string text = "Exception " + std::string(vclError ? vclError->ClassName : "Exception") + " in module " +
                           exe.substr(exe.rfind('/') + 1) + ".\n" + MessageWithFullStop(error.what());
  std::cerr << text << '\n';
  if (backend_) backend_->ShowErrorBox("Application Error", text, nullptr);
  return 1;
}

std::u16string TitleFromExeName(const std::string& exePath) {
  // A file name is shown as GLib shows one, whatever the locale: UTF-8, a byte that is no text a mark.
  g_autofree gchar* shown = g_filename_display_basename(exePath.c_str());
  std::string name(shown);
  // For "/opt/MYBOOK.run.bin" this leaves "MYBOOK", and the result is "Mybook". A name that starts
  // with a dot leaves nothing and gives an empty title.
  name = name.substr(0, name.find('.'));
  if (name.empty()) return {};
  const char* rest = g_utf8_next_char(name.c_str());
  g_autofree gchar* lower = g_utf8_strdown(rest, -1);
  return Utf8ToUtf16(std::string(name.c_str(), rest) + lower);
}

}  // namespace vcl
