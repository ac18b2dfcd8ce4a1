#pragma once
// What an archive's part is, by its Content-Type or, where its writer left
// that out or wrote only application/octet-stream, by its file's name; and
// how its text is read.

#include <gmime/gmime.h>

#include <optional>
#include <string>
#include <string_view>

// `mimeType` in lower case, as a part's type is kept.
bool IsHtmlType(std::string_view mimeType);
// What a web view shows by itself when the archive holds no web page.
bool IsShowableType(const std::string& mimeType);

bool IsType(GMimeObject* object, const char* type, const char* subtype);
// Whether `object` is a web page or a multipart with one somewhere inside.
bool ContainsHtml(GMimeObject* object);

// Lower case, e.g. "text/html"; `location` is the part's canonical
// Content-Location, "" when it has none.
std::string MimeTypeOf(GMimePart* part, const std::string& location);

// The text of a page or style sheet in UTF-8, when it is in UTF-16 or
// UTF-32 (by its `charset` label or its byte order mark), where the ASCII a
// reference is written in is not a run of bytes; nothing for other texts.
std::optional<std::string> WideTextAsUtf8(const std::string& charset, std::string_view bytes);
