#pragma once
#include <memory>

#include "Backend.h"

namespace vcl::gtk {

// Opens the display; throws when there is none.
std::unique_ptr<Backend> CreateBackend();

}  // namespace vcl::gtk
