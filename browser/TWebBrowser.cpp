#include "TWebBrowser.h"

#include "FormReader.h"
#include "Forms.h"
#include "Strings.h"

namespace browser {

namespace {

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
    engine_ = Factory()([this] {
      if (OnCommandStateChange) vcl::Application->Dispatch([this] { OnCommandStateChange(this, -1, false); });
    });
  }
  return *engine_;
}

void TWebBrowser::Navigate(const std::u16string& path) { Engine().Navigate(vcl::Utf16ToFileName(path)); }

std::u16string TWebBrowser::LocationName() { return Engine().LocationName(); }

void TWebBrowser::CreateNative(vcl::Backend& backend, vcl::NativeControl& parent) {
  SetNative(backend.Embed(*this, Engine().Widget(), parent));
}

}  // namespace browser
