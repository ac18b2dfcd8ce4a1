#pragma once
// What the web view makes of a file by its MIME type: what it shows itself, what it plays
// (and which GStreamer decoders a reader's machine needs for it), and what it can only hand
// on as a download, which the viewer refuses.

#include <string>

// The MIME type the book server labels a regular file with, from its name and first bytes.
std::string MimeTypeOf(const std::string& file, const std::string& head);

bool IsMediaMimeType(const std::string& mimeType);
// Pages, pictures, text, style sheets, scripts, fonts, PDF and media.
bool WebViewShows(const std::string& mimeType);
// The Debian package that holds what plays `mimeType`, with the codecs it stands for.
std::string MediaDecoder(const std::string& mimeType);
