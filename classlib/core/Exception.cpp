/*
 * Completes error texts for display; an empty message comes back unchanged.
 */
#include "Exception.h"

namespace vcl {

std::string MessageWithFullStop(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace vcl
