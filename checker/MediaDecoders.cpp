/*
 * Names the GStreamer package a reader needs for a media type, by a lookup in a fixed table.
 */
#include "MediaDecoders.h"

#include <gio/gio.h>

#include <string_view>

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
  // Gio compares the types instead of a plain string match, so on Linux an alias in the MIME
  // database matches its row too; the first match wins. The string copy gives the C call a
  // terminated string.
  for (const Decoder& decoder : kDecoders)
    if (g_content_type_equals(mimeType.c_str(), std::string(decoder.type).c_str())) return std::string(decoder.package);
  // A type with no row still gets an answer, ending in the type itself: "(video/mpeg)".
  return "gstreamer1.0-plugins-bad, gstreamer1.0-libav (" + mimeType + ")";
}
