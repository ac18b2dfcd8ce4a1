/*
 * Registers the component classes and the engine factory first, then hands a new fake backend to
 * the application.
 */
#include "FakePlatform.h"

#include "StandardClasses.h"

FakeBackend& InitializeWithFakes(browser::WebEngineFactory engine) {
  vcl::RegisterStandardClasses();
  browser::RegisterWebBrowser();
  browser::SetWebEngineFactory(std::move(engine));
  auto backend = std::make_unique<FakeBackend>();
  // Taken before the move, after which the local pointer is empty.
  FakeBackend& made = *backend;
  vcl::Application->Initialize(std::move(backend));
  return made;
}
