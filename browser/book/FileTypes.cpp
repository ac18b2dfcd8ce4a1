#include "FileTypes.h"

#include <gio/gio.h>

#include <algorithm>

#include "BookFileLookup.h"

std::string MimeTypeOf(const char* name, std::string_view head, gboolean* uncertain) {
  g_autofree char* contentType =
      g_content_type_guess(name, head.empty() ? nullptr : reinterpret_cast<const guchar*>(head.data()),
                           MIN(head.size(), kSniffedSize), uncertain);
  g_autofree char* mimeType = contentType ? g_content_type_get_mime_type(contentType) : nullptr;
  return mimeType && *mimeType ? mimeType : "application/octet-stream";
}

std::string ServableMimeType(const std::string& mimeType) {
  if (mimeType.starts_with("multipart/") || mimeType.starts_with("message/") || mimeType == "application/x-mimearchive")
    return "text/plain";
  return mimeType;
}

std::string ServedMimeType(const std::string& file, std::string_view head) {
  return ServableMimeType(MimeTypeOf(file.c_str(), head));
}

bool IsMediaMimeType(std::string_view mimeType) {
  return mimeType.starts_with("video/") || mimeType.starts_with("audio/") || mimeType == "application/ogg";
}

namespace {

// Texts the view leaves to the programs they are for: calendars, address cards, rich text.
constexpr std::string_view kTextsNotShown[] = {
    "text/calendar", "text/x-calendar", "text/vcalendar", "text/x-vcalendar", "text/vcard",
    "text/x-vcard",  "text/x-vcf",      "text/directory", "text/ldif",        "text/qif",
    "text/x-qif",    "text/x-csv",      "text/rtf",
};

}  // namespace

bool ViewShows(std::string_view mimeType) {
  if (mimeType.starts_with("text/"))
    return std::find(std::begin(kTextsNotShown), std::end(kTextsNotShown), mimeType) == std::end(kTextsNotShown);
  if (mimeType.starts_with("image/")) return true;
  // PDF too: the engine shows it in a viewer of its own.
  for (std::string_view type : {"application/pdf", "application/xhtml+xml", "application/xml", "application/javascript",
                                "application/x-javascript", "application/json"})
    if (mimeType == type) return true;
  return IsMediaMimeType(mimeType);
}
