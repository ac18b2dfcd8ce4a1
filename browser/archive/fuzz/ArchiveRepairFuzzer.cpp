// Feeds arbitrary bytes to the repair done before parsing: the first line
// is taken as the boundary, the rest as the message. The repair may only
// add or take away a dash at the start of a line after the headers, and
// repairing again changes nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ArchiveRepair.h"

namespace {

std::string WithoutDashes(std::string_view text) {
  std::string kept(text);
  kept.erase(std::remove(kept.begin(), kept.end(), '-'), kept.end());
  return kept;
}

// Up to and including the empty line that ends them; all of it when there is none.
std::string_view Headers(std::string_view message) {
  for (size_t at = 0; at < message.size();) {
    size_t end = std::min(message.find('\n', at), message.size() - 1) + 1;
    std::string_view line = message.substr(at, end - at);
    if (line == "\n" || line == "\r\n") return message.substr(0, end);
    at = end;
  }
  return message;
}

void CheckTextStart(std::string_view head) {
  TextStart start = FindTextStart(head);
  if (start.offset > head.size()) __builtin_trap();
  if ((start.firstByte < 0) != (start.offset == head.size())) __builtin_trap();
}

void CheckPrefaceLine(std::string_view preface, std::string_view boundary) {
  for (DelimiterLike kind : {DelimiterLike::OneDashOff, DelimiterLike::Otherwise}) {
    std::string line = PrefaceLine(preface, boundary, kind);
    if (line.find('\n') != std::string::npos || preface.find(line) == std::string_view::npos) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t lineEnd = std::min(input.find('\n'), input.size());
  std::string_view boundary = input.substr(0, lineEnd);
  std::string_view message = input.substr(std::min(lineEnd + 1, input.size()));
  CheckTextStart(message);
  CheckPrefaceLine(message, boundary);
  std::string repaired = WithDelimitersRepaired(message, boundary);
  if (WithoutDashes(repaired) != WithoutDashes(message)) __builtin_trap();
  if (Headers(repaired) != Headers(message)) __builtin_trap();
  if (WithDelimitersRepaired(repaired, boundary) != repaired) __builtin_trap();
  return 0;
}
