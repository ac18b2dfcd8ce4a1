#pragma once
// The platform the program runs on, chosen here by name: GTK under the class library and
// WebKitGTK behind the browser component, with the classes its form definition names.
#include <memory>

#include "Backend.h"

// Opens the display; throws vcl::ENoDisplay when there is none.
std::unique_ptr<vcl::Backend> GtkWithWebKit();
