/*
 * Decides what a part is and makes wide text readable as UTF-8. The type comes from the
 * Content-Type header first and from a file name only when the header is absent or too general,
 * while WideTextAsUtf8 trusts a byte order mark over the charset label.
 */
#include "PartTypes.h"

#include <gio/gio.h>

bool IsHtmlType(std::string_view mimeType) { return mimeType == "text/html" || mimeType == "application/xhtml+xml"; }

bool IsShowableType(const std::string& mimeType) {
  return g_str_has_prefix(mimeType.c_str(), "image/") || mimeType == "text/plain";
}

bool IsType(GMimeObject* object, const char* type, const char* subtype) {
  GMimeContentType* contentType = g_mime_object_get_content_type(object);
  return contentType && g_mime_content_type_is_type(contentType, type, subtype);
}

// Searches multiparts depth first and stops at the first page. An attached message is neither a
// multipart nor a part to GMime, so pages inside it do not count.
bool ContainsHtml(GMimeObject* object) {
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
      if (ContainsHtml(g_mime_multipart_get_part(multipart, i))) return true;
    return false;
  }
  return GMIME_IS_PART(object) && (IsType(object, "text", "html") || IsType(object, "application", "xhtml+xml"));
}

std::string MimeTypeOf(GMimePart* part, const std::string& location) {
  GMimeObject* object = GMIME_OBJECT(part);
  bool labelled = g_mime_object_get_header(object, "Content-Type") != nullptr;
  std::string type = "text/plain";  // what MIME takes an unlabelled part for
  if (labelled) {
    g_autofree char* labelledType = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object));
    g_autofree char* lower = g_ascii_strdown(labelledType, -1);
    type = lower;
  }
  if (labelled && type != "application/octet-stream") return type;
  // Such a part is named after its file, and the file's extension says more.
  const char* filename = g_mime_part_get_filename(part);
  // The part's own file name comes before its location. An unlabelled part called "logo.png" thus
  // becomes image/png where the system knows that extension.
  std::string name = filename ? filename : location;
  if (name.empty()) return type;
  gboolean uncertain = FALSE;
  g_autofree char* contentType = g_content_type_guess(name.c_str(), nullptr, 0, &uncertain);
  g_autofree char* guessed = g_content_type_get_mime_type(contentType);
  // A doubtful or equally general guess changes nothing: the part stays text/plain if unlabelled,
  // application/octet-stream if labelled so.
  return uncertain || !guessed || g_str_equal(guessed, "application/octet-stream") ? type : guessed;
}

std::optional<std::string> WideTextAsUtf8(const std::string& charset, std::string_view bytes) {
  const char* from = nullptr;
  // The UTF-16 little-endian mark also begins the UTF-32 one, so four bytes are compared before
  // settling on UTF-16. The explicit length 4 keeps the two zero bytes, at which a plain literal
  // would end.
  if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF"))
    from = bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4) ? "UTF-32" : "UTF-16";
  // A label that names no byte order means Windows' own, little-endian, as browsers read it;
  // iconv would take big-endian.
  else if (g_ascii_strcasecmp(charset.c_str(), "utf-16") == 0 || g_ascii_strcasecmp(charset.c_str(), "unicode") == 0)
    from = "UTF-16LE";
  else if (g_ascii_strcasecmp(charset.c_str(), "utf-32") == 0)
    from = "UTF-32LE";
  else if (g_ascii_strncasecmp(charset.c_str(), "utf-16", 6) == 0 ||
           g_ascii_strncasecmp(charset.c_str(), "utf-32", 6) == 0)
    from = charset.c_str();
  // Labels that do name an order, such as "utf-16be", have been passed to iconv as written; other
  // charsets end here.
  if (!from) return std::nullopt;
  gsize written = 0;
  g_autofree char* converted = g_convert(bytes.data(), bytes.size(), "UTF-8", from, nullptr, &written, nullptr);
  // Text that cannot be converted gives the same answer as text that is not wide, so callers
  // cannot tell the two apart.
  if (!converted) return std::nullopt;
  std::string utf8(converted, written);
  // The byte order mark has done its work; a page must not start with it twice.
  if (utf8.rfind("\xEF\xBB\xBF", 0) == 0) utf8.erase(0, 3);
  return utf8;
}
