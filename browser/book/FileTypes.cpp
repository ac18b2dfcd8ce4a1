#include "FileTypes.h"

#include <gio/gio.h>

#include <algorithm>

#include "BookFileLookup.h"
#include "PartTypes.h"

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

std::string HeldInsteadOfAPage(const std::string& name, std::string_view head) {
  if (head.empty() || !IsHtmlType(MimeTypeOf(name.c_str(), {}))) return {};
  gboolean uncertain = FALSE;
  std::string held = MimeTypeOf(nullptr, head, &uncertain);
  g_autofree char* contentType = g_content_type_from_mime_type(held.c_str());
  if (uncertain || (contentType && g_content_type_is_a(contentType, "text/plain"))) return {};
  return held;
}

namespace {

// Pictures the engine's decoders do not read; it draws them as broken. Windows metafiles are
// what old word processors saved their drawings as.
constexpr std::string_view kPicturesNotDrawn[] = {
    "image/wmf",   "image/x-wmf", "image/emf", "image/x-emf", "image/tiff", "image/x-pcx", "image/vnd.adobe.photoshop",
    "image/x-tga", "image/x-xcf",
};

bool NotDrawn(std::string_view type) {
  return std::find(std::begin(kPicturesNotDrawn), std::end(kPicturesNotDrawn), type) != std::end(kPicturesNotDrawn);
}

}  // namespace

BrokenPicture WhyPictureIsBroken(const std::string& servedType, std::string_view head) {
  if (head.empty()) return BrokenPicture::Empty;
  gboolean uncertain = FALSE;
  const std::string held = MimeTypeOf(nullptr, head, &uncertain);
  if (IsHtmlType(servedType) || (!uncertain && IsHtmlType(held))) return BrokenPicture::Page;
  if (NotDrawn(servedType) || (!uncertain && NotDrawn(held))) return BrokenPicture::Format;
  return BrokenPicture::None;
}

bool PictureEndsEarly(std::string_view bytes) {
  // What some writers leave after the end marker.
  const std::string_view written = bytes.substr(0, bytes.find_last_not_of('\0') + 1);
  // A PNG's last chunk is IEND and its check sum.
  if (bytes.starts_with("\x89PNG\r\n\x1a\n"))
    return written.size() < 8 || !written.substr(written.size() - 8).starts_with("IEND");
  if (bytes.starts_with("\xff\xd8\xff")) return !written.ends_with("\xff\xd9");
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return !written.ends_with(';');
  return false;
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

// Films the engine plays in a <video> but never opens as a page of their own, whatever
// demuxers a machine has: a link to one is offered to the desktop's program, as a document is.
// Each by any of its names: Debian 13 calls an AVI video/vnd.avi, with video/x-msvideo its alias.
constexpr const char* kMediaNotShownAlone[] = {"video/x-msvideo", "video/mpeg"};

bool ShownAlone(std::string_view mediaType) {
  const std::string type(mediaType);
  return std::none_of(std::begin(kMediaNotShownAlone), std::end(kMediaNotShownAlone),
                      [&type](const char* notShown) { return g_content_type_equals(type.c_str(), notShown); });
}

}  // namespace

bool ViewShows(std::string_view mimeType) {
  if (mimeType.starts_with("text/"))
    return std::find(std::begin(kTextsNotShown), std::end(kTextsNotShown), mimeType) == std::end(kTextsNotShown);
  if (mimeType.starts_with("image/")) return true;
  // PDF too: the engine shows it in a viewer of its own.
  for (std::string_view type : {"application/pdf", "application/xhtml+xml", "application/xml", "application/javascript",
                                "application/x-javascript", "application/json"})
    if (mimeType == type) return true;
  return IsMediaMimeType(mimeType) && ShownAlone(mimeType);
}
