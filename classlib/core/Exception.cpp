/*
 * Readies an error text for display; the comparison is unsigned so that a last letter outside
 * ASCII also gets its full stop.
 */
#include "Exception.h"

#include <glib.h>

namespace vcl {

std::string MessageWithFullStop(const std::string& message) {
  g_autofree gchar* valid = g_utf8_make_valid(message.data(), gssize(message.size()));
  const std::string shown(valid);
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') return shown + ".";
  return shown;
}

}  // namespace vcl
