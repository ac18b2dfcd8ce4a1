#pragma once
// The stand-ins wired up as Platform.cpp wires the real platform: the classes the form
// definitions name, the given engine behind the browser component, and a recording toolkit
// under the class library.
#include "FakeBackend.h"
#include "TWebBrowser.h"

// Initialises the application on a new FakeBackend, which it returns.
FakeBackend& InitializeWithFakes(browser::WebEngineFactory engine = {});
