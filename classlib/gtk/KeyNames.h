#pragma once
// A key press as the class library knows it (TKeyPress), from the toolkit's key event.
#include <gtk/gtk.h>

#include <optional>

#include "Types.h"

namespace vcl::gtk {

// Nothing for a modifier alone or a key with no name a page would give it.
std::optional<TKeyPress> KeyPressOf(GdkDisplay* display, guint keyval, guint keycode, GdkModifierType state);

}  // namespace vcl::gtk
