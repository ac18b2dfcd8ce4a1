#include "MultipartNesting.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

bool StartsWithName(std::string_view line, std::string_view name) {
  return line.size() >= name.size() && g_ascii_strncasecmp(line.data(), name.data(), name.size()) == 0;
}

// The boundary of a multipart's Content-Type value; "" for any other type.
std::string BoundaryOf(const std::string& contentType) {
  g_autofree char* lower = g_ascii_strdown(contentType.c_str(), -1);
  // A cheap filter before the real parse; the type is still checked below, since the word may
  // stand in a parameter, as in text/plain; name="multipart.txt".
  if (!strstr(lower, "multipart")) return {};
  GMimeContentType* type = g_mime_content_type_parse(nullptr, contentType.c_str());
  if (!type) return {};
  const char* boundary = g_mime_content_type_is_type(type, "multipart", "*")
                             ? g_mime_content_type_get_parameter(type, "boundary")
                             : nullptr;
  // Copied before the unref, because the parameter's text belongs to type.
  std::string found = boundary ? boundary : "";
  g_object_unref(type);
  return found;
}

// Whether a part of this Content-Type holds a message of its own, whose headers GMime reads
// too. More than GMime takes for one is no harm here.
bool HoldsAMessage(const std::string& contentType, bool inDigest) {
  if (contentType.find_first_not_of(" \t") == std::string::npos) return inDigest;
  g_autofree char* lower = g_ascii_strdown(contentType.c_str(), -1);
  return strstr(lower, "message/") != nullptr;
}

// Follows a message line by line: each part's headers, and in them its
// Content-Type; each multipart's delimiters, which close every part opened
// inside it since, whether or not those parts were closed themselves.
class Nesting {
 public:
  void Line(std::string_view line);
  const MessageShape& Shape() const { return shape_; }

 private:
  bool IsOpen(std::string_view boundary) const {
    return std::find(open_.begin(), open_.end(), boundary) != open_.end();
  }
  bool Delimiter(std::string_view boundary);
  void EndOfHeaders();

  struct Multipart {
    std::string boundary;
    bool digest;  // whose parts are messages unless they say otherwise
    bool operator==(std::string_view other) const { return boundary == other; }
  };
  std::vector<Multipart> open_;  // the innermost last
  bool inDigest_ = false;        // the part whose headers are read
  MessageShape shape_{0, 1, 0, 0, 0};
  bool inHeaders_ = true;
  bool inContentType_ = false;
  std::string contentType_;  // unfolded
};

void Nesting::Line(std::string_view raw) {
  std::string_view line = WithoutLineEnd(raw);
  if (!open_.empty() && line.substr(0, 2) == "--" && Delimiter(line.substr(2))) return;
  if (!inHeaders_) return;
  if (line.empty()) return EndOfHeaders();
  shape_.parameters += std::count(line.begin(), line.end(), ';');
  shape_.headerBytes += raw.size();
  if (raw.front() == ' ' || raw.front() == '\t') {
    if (inContentType_) contentType_.append(line);
    return;
  }
  ++shape_.headers;
  inContentType_ = StartsWithName(line, "content-type:");
  if (inContentType_) contentType_ = line.substr(13);
}

bool Nesting::Delimiter(std::string_view boundary) {
  bool closing = false;
  if (!IsOpen(boundary)) {
    if (boundary.size() < 2 || boundary.substr(boundary.size() - 2) != "--") return false;
    boundary.remove_suffix(2);
    if (!IsOpen(boundary)) return false;
    closing = true;
  }
  while (open_.back() != boundary) open_.pop_back();
  if (closing) open_.pop_back();
  if (!closing) ++shape_.parts;
  inDigest_ = !closing && open_.back().digest;
  inHeaders_ = !closing;
  inContentType_ = false;
  contentType_.clear();
  return true;
}

void Nesting::EndOfHeaders() {
  inHeaders_ = inContentType_ = false;
  std::string boundary = BoundaryOf(contentType_);
  if (!boundary.empty()) {
    g_autofree char* lower = g_ascii_strdown(contentType_.c_str(), -1);
    open_.push_back({std::move(boundary), strstr(lower, "digest") != nullptr});
    shape_.depth = std::max(shape_.depth, open_.size());
  } else if (HoldsAMessage(contentType_, inDigest_)) {
    // The message's own headers follow at once.
    inHeaders_ = true;
    ++shape_.parts;
  }
  inDigest_ = false;
  contentType_.clear();
}

}  // namespace

MessageShape ShapeOf(GMimeStream* stream, size_t deepest) {
  Nesting nesting;
  std::string pending;  // a line not read to its end yet
  char chunk[64 * 1024];
  auto deeper = [&] { return nesting.Shape().depth > deepest; };
  g_mime_stream_reset(stream);
  for (ssize_t length; !deeper() && (length = g_mime_stream_read(stream, chunk, sizeof chunk)) > 0;) {
    size_t searched = pending.size();
    pending.append(chunk, length);
    size_t start = 0;
    for (size_t end; !deeper() && (end = pending.find('\n', std::max(start, searched))) != std::string::npos;
         start = end + 1)
      nesting.Line(std::string_view(pending).substr(start, end - start));
    pending.erase(0, start);
  }
  if (!deeper() && !pending.empty()) nesting.Line(pending);
  g_mime_stream_reset(stream);
  return nesting.Shape();
}
