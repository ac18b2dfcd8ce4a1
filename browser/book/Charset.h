#pragma once
// Which character set a book's text is read in. The books were made on
// systems whose code page was windows-1251 (Cyrillic) or windows-1252
// (Latin), and a page that declared nothing was read in it; so a text that
// declares nothing is given the character set it was written in.

#include <string>
#include <string_view>
#include <vector>

// Every character set the text is declared in where the web view looks for
// one, first the one it goes by: a byte order mark; the `label` its reply
// carries (an archive's part's own); in a page, the XML declaration's
// encoding and each <meta> charset among the tags that open it (a <meta>
// further on counts for nothing); in a style sheet, an @charset rule at its
// start.
std::vector<std::string> DeclaredCharsets(std::string_view text, std::string_view mimeType,
                                          const std::string& label = {});
// Whether the text itself declares one.
bool DeclaresCharset(std::string_view text, std::string_view mimeType);
// The character set the web view reads the text in: the first declared, else
// the one the server gives a text that declares none (DetectCharset).
std::string CharsetReadIn(std::string_view text, std::string_view mimeType, const std::string& label = {});

// The character set of a text that declares none: "utf-8" when it is valid
// UTF-8 (plain ASCII included), otherwise what uchardet detects among the
// code pages such books used (windows-1251, windows-1252, koi8-r,
// windows-1254; the ISO sets they extend are read as them), and for anything
// else windows-1251 when the bytes look Cyrillic, windows-1252 when not.
std::string DetectCharset(std::string_view text);

// What a reply of `text` as `mimeType` says its charset is: "" for a text
// that declares its own (the web view reads that) and for what is not text.
std::string CharsetToSend(std::string_view text, std::string_view mimeType);

// Whether a reply of that type is text that is read in a character set.
bool IsReadAsText(std::string_view mimeType);
