#include "PartNames.h"

#include <cstring>

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && g_ascii_isspace(text.front())) text.remove_prefix(1);
  while (!text.empty() && g_ascii_isspace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string StripAngleBrackets(std::string_view id) {
  id = TrimBlanks(id);
  while (id.size() >= 2 && id.front() == '<' && id.back() == '>') id = TrimBlanks(id.substr(1, id.size() - 2));
  return std::string(id);
}

// The names a part is known by hold no blanks, so writers break them
// anywhere (RFC 2557): a line break goes together with the blanks that
// begin the next line, where unfolding other text keeps a blank.
std::optional<std::string> UnfoldedName(GMimeObject* object, const char* name) {
  GMimeHeader* header = g_mime_header_list_get_header(g_mime_object_get_header_list(object), name);
  if (!header) return std::nullopt;
  const char* raw = g_mime_header_get_raw_value(header);
  if (!raw) raw = g_mime_header_get_value(header);
  // No page names a part by a longer address; indexing one would only take
  // several times its length, once for every spelling the index keeps.
  if (raw && strlen(raw) > kLongestName) return std::nullopt;
  std::string unfolded;
  for (const char* c = raw ? raw : ""; *c; ++c) {
    if (*c == '\n')
      while (c[1] == ' ' || c[1] == '\t') ++c;
    else if (*c != '\r')
      unfolded += *c;
  }
  g_autofree char* decoded = g_mime_utils_header_decode_text(nullptr, unfolded.c_str());
  return decoded ? decoded : "";
}

std::string ContentIdOf(GMimeObject* object) {
  std::optional<std::string> written = UnfoldedName(object, "Content-ID");
  if (!written) return {};
  g_autofree char* id = g_mime_utils_decode_message_id(written->c_str());
  return id ? StripAngleBrackets(id) : std::string();
}

std::string ContentIdOfCidUrl(const std::string& cidUrl) {
  g_autofree char* written = g_uri_unescape_string(cidUrl.c_str() + 4, nullptr);
  return written ? StripAngleBrackets(written) : std::string();
}
