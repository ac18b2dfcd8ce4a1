#include "Forms.h"

#include <glib.h>

#include <iostream>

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

TForm::~TForm() { DestroyComponents(); }

void TForm::LoadDefinition(const char* definition, const FormBindings& bindings) {
  ReadForm(*this, definition, bindings);
  ScaleToScreen(Application->Platform());
}

void TForm::ScaleToScreen(Backend& backend) {
  const int screenPpi = backend.ScreenPixelsPerInch();
  SetFontDensity(*this, screenPpi);
  if (screenPpi != PixelsPerInch) {
    Font.SetHeight(MulDiv(Font.Height(), screenPpi, PixelsPerInch));
    ParentFont = false;
  }
  const int measured = backend.TextHeight("0", Font);
  if (measured == DesignTextHeight || measured <= 0) return;
  for (TControl* child : std::vector<TControl*>(Controls())) child->ScaleBy(measured, DesignTextHeight);
  SetBounds(Left(), Top(), MulDiv(Width(), measured, DesignTextHeight), MulDiv(Height(), measured, DesignTextHeight));
}

void TForm::DoCreate() {
  if (OnCreate) Application->Dispatch([this] { OnCreate(this); });
}

void TForm::CreateWindow(Backend& backend) {
  auto window = backend.CreateWindow(*this);
  window_ = window.get();
  SetNative(std::move(window));
  CreateChildNatives(backend);
}

void TForm::Show() {
  if (window_) window_->Show();
}

void TForm::ShowTitle() {
  if (window_) window_->SetText(LocaleToUtf8(Application->Title));
}

void TForm::Close() {
  if (Application->MainForm() == this)
    Application->Terminate();
  else
    SetVisible(false);
}

void TForm::ClientResized(int width, int height) { SetBounds(Left(), Top(), width, height); }

void TForm::Activated() {
  if (activeControl_) return;
  if (TWinControl* first = FirstTabStop(*this)) first->SetFocus();
}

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

void TForm::FocusChanged(TWinControl* control) { activeControl_ = control; }

void TForm::ControlHidden(TControl& control) {
  for (TControl* c = activeControl_; c; c = c->Parent()) {
    if (c != &control) continue;
    activeControl_ = nullptr;
    if (window_) window_->FocusWindow();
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

void TApplication::AddForm(std::unique_ptr<TForm> form) {
  TForm* raw = form.get();
  Adopt(std::move(form));
  raw->DoCreate();
  raw->CreateWindow(Platform());
  if (!mainForm_) mainForm_ = raw;
}

void TApplication::Run() {
  if (mainForm_ && !terminated_) {
    mainForm_->Show();
    backend_->RunLoop();
  }
  DestroyForms();
}

void TApplication::DestroyForms() {
  mainForm_ = nullptr;
  DestroyComponents();
}

void TApplication::Terminate() {
  terminated_ = true;
  if (backend_) backend_->QuitLoop();
}

void TApplication::SetTitle(const std::string& title) {
  Title = title;
  if (mainForm_) mainForm_->ShowTitle();
}

std::string TApplication::ExeName() const {
  g_autofree gchar* path = g_file_read_link("/proc/self/exe", nullptr);
  return path ? path : "";
}

void TApplication::ShowException(const std::exception& error) {
  SetCaptureControl(nullptr);
  const std::string text = LocaleToUtf8(MessageWithFullStop(error.what()));
  if (backend_)
    backend_->ShowErrorBox(LocaleToUtf8(Title), text, mainForm_);
  else
    std::cerr << LocaleToUtf8(Title) << ": " << text << '\n';
}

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
  const std::string text = "Exception " + std::string(vclError ? vclError->ClassName : "Exception") +
                           " in module " + exe.substr(exe.rfind('/') + 1) + ".\n" +
                           LocaleToUtf8(MessageWithFullStop(error.what()));
  std::cerr << text << '\n';
  if (backend_) backend_->ShowErrorBox("Application Error", text, nullptr);
  return 1;
}

std::string TitleFromExeName(const std::string& exePath) {
  std::string name = LocaleToUtf8(exePath.substr(exePath.rfind('/') + 1));
  name = name.substr(0, name.find('.'));
  if (name.empty()) return name;
  const char* rest = g_utf8_next_char(name.c_str());
  g_autofree gchar* lower = g_utf8_strdown(rest, -1);
  return Utf8ToLocale(std::string(name.c_str(), rest) + lower);
}

}  // namespace vcl
