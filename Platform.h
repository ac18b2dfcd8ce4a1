#pragma once
// The platform the program runs on, chosen here by name: GTK under the class library and
// WebKitGTK behind the browser component, with the classes its form definition names.
#include <memory>
#include <string>

#include "Backend.h"

// Opens the display; throws vcl::ENoDisplay when there is none.
std::unique_ptr<vcl::Backend> GtkWithWebKit();

// The engine's fonts for the book whose File folder is `bookFiles` (empty for none), set up
// in the run folder; before any thread starts.
void GiveTheEngineTheBooksFonts(const std::string& runFolder, const std::string& bookFiles);
