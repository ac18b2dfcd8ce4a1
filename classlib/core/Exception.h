#pragma once
#include <stdexcept>
#include <string>

namespace vcl {

// Every error the class library raises or reports; Message is what the reader sees, in UTF-8
// whatever the locale: the program's own words are Uzbek, which a bare session's C locale
// cannot spell, and the names of the files they are about are any bytes.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message, const char* className = "Exception")
      : std::runtime_error(message), ClassName(className) {}
  std::string Message() const { return what(); }
  const char* ClassName;
};

// A form definition that cannot be read.
class EReadError : public Exception {
 public:
  explicit EReadError(const std::string& message) : Exception(message, "EReadError") {}
};

// No display could be opened, so nothing can be shown; the message is the technical detail,
// which the program words for its reader.
class ENoDisplay : public Exception {
 public:
  explicit ENoDisplay(const std::string& detail) : Exception(detail, "ENoDisplay") {}
};

// The text an error box shows: each byte that is no UTF-8 a replacement mark, and a full stop
// added unless the message already ends in punctuation whose code is at or below that of ".".
std::string MessageWithFullStop(const std::string& message);

}  // namespace vcl
