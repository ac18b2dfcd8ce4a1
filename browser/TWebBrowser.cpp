/*
 * Joins a form's browser control to a web engine made by a factory that is set from outside. Calls
 * go down to the engine through Engine(), which makes it on first need; the engine's events come
 * back as callbacks run through the application's Dispatch. A key let through by the page ends in
 * the same ShortCut that the control overrides, so both ways share one table of keys. The factory
 * has to be set before anything needs the engine.
 */
#include "TWebBrowser.h"

#include <optional>

#include "FormReader.h"
#include "Forms.h"
#include "ReaderKeys.h"
#include "Strings.h"

namespace browser {

namespace {

// Held inside the function so that it is constructed at first use, whatever the order of static
// initialisation; empty until SetWebEngineFactory fills it.
WebEngineFactory& Factory() {
  static WebEngineFactory factory;
  return factory;
}

}  // namespace

void RegisterWebBrowser() {
  vcl::ClassInfo info{"TWebBrowser", "TWinControl",
                      [](vcl::TComponent* owner) { return std::make_unique<TWebBrowser>(owner); },
                      {}};
  info.properties["OnCommandStateChange"] = [](vcl::TComponent& c, const vcl::FormValue& v,
                                               const vcl::FormBindings& b) {
    static_cast<TWebBrowser&>(c).OnCommandStateChange = vcl::AsHandler<TCommandStateChangeEvent>(v, b);
  };
  vcl::ClassRegistry::Instance().Register(std::move(info));
}

void SetWebEngineFactory(WebEngineFactory factory) { Factory() = std::move(factory); }

// Without a factory the control is still constructed, and the exception waits for the first call
// that needs an engine.
TWebBrowser::TWebBrowser(vcl::TComponent* owner) : vcl::TWinControl(owner) {
  TabStop = true;
  SetBounds(0, 0, 300, 150);
  // Its web process gets under way while the rest of the form is read and laid out.
  if (Factory()) Engine();
}

TWebBrowser::~TWebBrowser() = default;

WebEngine& TWebBrowser::Engine() {
  if (!engine_) {
    if (!Factory()) throw vcl::Exception("No web engine is available to show pages");
    // The callbacks hold a bare this, which works because the control owns the engine that keeps
    // them.
    engine_ = Factory()({.commandStateChange =
                             [this] {
                               if (OnCommandStateChange)
                                 vcl::Application->Dispatch([this] { OnCommandStateChange(this, -1, false); });
                             },
                         .keyLetThrough =
                             [this](const vcl::TKeyPress& key) {
                               bool answered = false;
                               // answered is captured by reference and read on the next line, so
                               // Dispatch must have run the function by the time it returns.
                               vcl::Application->Dispatch([this, &key, &answered] { answered = ShortCut(key); });
                               return answered;
                             },
                         .pageClosedWindow = [this] { vcl::Application->Dispatch([this] { CloseForm(); }); }});
  }
  return *engine_;
}

void TWebBrowser::Navigate(const std::u16string& path) { Engine().Navigate(vcl::Utf16ToFileName(path)); }

void TWebBrowser::OpenAhead(const std::u16string& path) { Engine().OpenAhead(vcl::Utf16ToFileName(path)); }

std::u16string TWebBrowser::LocationName() { return Engine().LocationName(); }

bool TWebBrowser::ShortCut(const vcl::TKeyPress& key) {
  // Backspace in a text field gives no command here, so false leaves it to the field.
  const std::optional<ReaderCommand> command = CommandOf(key);
  if (!command) return false;
  switch (*command) {
    case ReaderCommand::GoBack: Engine().GoBack(); break;
    case ReaderCommand::GoForward: Engine().GoForward(); break;
    case ReaderCommand::Quit: CloseForm(); break;
    case ReaderCommand::NextPane:
      if (vcl::TForm* form = vcl::GetParentForm(*this)) form->FocusNextPane();
      break;
    case ReaderCommand::Find: Engine().OpenFind(); break;
    case ReaderCommand::FindNext: Engine().FindStep(1); break;
    case ReaderCommand::FindPrevious: Engine().FindStep(-1); break;
    // The one command that can decline: with no find bar open, Escape comes back false and remains
    // for others to use.
    case ReaderCommand::CloseFind: return Engine().CloseFind();
    case ReaderCommand::ZoomIn: Engine().Zoom(1); break;
    case ReaderCommand::ZoomOut: Engine().Zoom(-1); break;
    case ReaderCommand::ZoomReset: Engine().Zoom(0); break;
    case ReaderCommand::Print: Engine().Print(); break;
  }
  return true;
}

// As the exit button does.
void TWebBrowser::CloseForm() {
  if (vcl::TForm* form = vcl::GetParentForm(*this)) form->Close();
}

void TWebBrowser::EnterFocus(bool forward) {
  // The control takes the keyboard first, then the engine places it within the page, at the end
  // that forward chooses.
  SetFocus();
  Engine().EnterPage(forward);
}

void TWebBrowser::CreateNative(vcl::Backend& backend, vcl::NativeControl& parent) {
  SetNative(backend.Embed(*this, Engine().Widget(), parent));
}

}  // namespace browser
