#pragma once
// Text in the locale's own 8-bit character set, as the program keeps it, and the
// conversions to the forms the toolkit and the web view take.
#include <string>

namespace vcl {

std::string LocaleToUtf8(const std::string& text);
std::string Utf8ToLocale(const std::string& utf8);
std::u16string LocaleToUtf16(const std::string& text);
// Characters the locale's set cannot express become "?"; a failed conversion gives "".
std::string Utf16ToLocale(const std::u16string& text);
std::string Utf16ToUtf8(const std::u16string& text);
std::u16string Utf8ToUtf16(const std::string& utf8);
std::string LowerCase(const std::string& text);

// The leading part of a path up to and including its last "/"; "" when there is none.
std::string ExtractFilePath(const std::string& path);

}  // namespace vcl
