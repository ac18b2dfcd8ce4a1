/*
 * Registers the component classes and the web engine factory before it creates the backend, so
 * that both are in place when a form definition is loaded afterwards.
 */
#include "Platform.h"

#include "BookFonts.h"
#include "GtkBackend.h"
#include "StandardClasses.h"
#include "TWebBrowser.h"
#include "WebKitEngine.h"

std::unique_ptr<vcl::Backend> GtkWithWebKit() {
  vcl::RegisterStandardClasses();
  browser::RegisterWebBrowser();
  browser::SetWebEngineFactory([](browser::EngineEvents events) -> std::unique_ptr<browser::WebEngine> {
    return std::make_unique<browser::WebKitEngine>(std::move(events));
  });
  return vcl::gtk::CreateBackend();
}

void GiveTheEngineTheBooksFonts(const std::string& runFolder, const std::string& bookFiles) {
  ConfigureBookFonts(runFolder, bookFiles);
}
