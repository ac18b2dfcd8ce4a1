/*
 * Sorts files by MIME type. MimeTypeOf works the type out from a name and leading bytes, and the
 * other functions look only at that string, by prefix or by exact match; none of them opens the
 * file. WebViewShows builds on IsMediaMimeType, so a media type passes both tests, and
 * MediaDecoder then names the package that plays it.
 */
#include "FileKinds.h"

#include <gio/gio.h>

#include <string_view>

#include "BookFileLookup.h"

namespace {

// Limiting rfind to position 0 tests the start alone instead of searching the whole text.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string MimeTypeOf(const std::string& file, const std::string& head) {
  // At most kSniffedSize bytes of `head` are used, so passing more does not change the answer.
  g_autofree char* contentType = g_content_type_guess(file.c_str(), reinterpret_cast<const guchar*>(head.data()),
                                                      MIN(head.size(), kSniffedSize), nullptr);
  g_autofree char* mimeType = contentType ? g_content_type_get_mime_type(contentType) : nullptr;
  // Covers both a null and an empty type, so the result is never empty.
  return mimeType && *mimeType ? mimeType : "application/octet-stream";
}

bool IsMediaMimeType(const std::string& mimeType) {
  // Ogg can also be labelled application/ogg, which neither prefix catches.
  return StartsWith(mimeType, "video/") || StartsWith(mimeType, "audio/") || mimeType == "application/ogg";
}

bool WebViewShows(const std::string& mimeType) {
  for (std::string_view kind : {"text/", "image/", "font/"})
    if (StartsWith(mimeType, kind)) return true;
  // PDF too: the engine shows it in a viewer of its own.
  for (std::string_view type : {"application/pdf", "application/xhtml+xml", "application/xml", "application/javascript",
                                "application/x-javascript", "application/json", "application/font-woff"})
    if (mimeType == type) return true;
  return IsMediaMimeType(mimeType);
}

std::string MediaDecoder(const std::string& mimeType) {
  struct Decoder {
    std::string_view type, package;
  };
  static constexpr Decoder kDecoders[] = {
      {"video/mp4", "gstreamer1.0-libav (H.264, AAC)"},
      {"audio/mp4", "gstreamer1.0-libav (AAC)"},
      {"video/quicktime", "gstreamer1.0-libav (H.264, AAC)"},
      {"video/x-msvideo", "gstreamer1.0-libav"},
      {"video/x-ms-wmv", "gstreamer1.0-libav (Windows Media)"},
      {"audio/x-ms-wma", "gstreamer1.0-libav (Windows Media)"},
      {"video/webm", "gstreamer1.0-plugins-good (VP8, VP9, Opus, Vorbis)"},
      {"audio/webm", "gstreamer1.0-plugins-good (Opus, Vorbis)"},
      {"audio/mpeg", "gstreamer1.0-plugins-good (MP3)"},
      {"audio/x-wav", "gstreamer1.0-plugins-good (WAV)"},
      {"audio/wav", "gstreamer1.0-plugins-good (WAV)"},
      {"audio/flac", "gstreamer1.0-plugins-good (FLAC)"},
      {"video/ogg", "gstreamer1.0-plugins-base (Theora, Vorbis)"},
      {"audio/ogg", "gstreamer1.0-plugins-base (Vorbis, Opus)"},
      {"application/ogg", "gstreamer1.0-plugins-base (Theora, Vorbis)"},
  };
  for (const Decoder& decoder : kDecoders)
    if (mimeType == decoder.type) return std::string(decoder.package);
  // A type outside the table, such as video/x-flv, gets both packages, with the type itself in
  // brackets.
  return "gstreamer1.0-plugins-bad, gstreamer1.0-libav (" + mimeType + ")";
}
