#pragma once
// Pieces of the text that web archives and mail are written in, for sample archives.
#include <string>
#include <string_view>

// Base64 in 76-column lines, each ending in CR LF, as MIME writers put it.
std::string Base64Lines(std::string_view bytes);

// The same text with every line ending written as CR LF, the way most archive writers do.
std::string WithCrLf(std::string_view text);

// A word processor's contents archive: `page` (text/html, utf-8) and `pictures` parts of
// `pictureBytes` bytes of noise each, named Mundarija_files/0.png and on, as Base64.
std::string ContentsArchiveOf(std::string_view page, int pictures, size_t pictureBytes);
