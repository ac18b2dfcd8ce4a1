#pragma once
// Text in the locale's own 8-bit character set, as the program keeps it, and the
// conversions to the forms the toolkit and the web view take.
#include <string>

namespace vcl {

// Text for showing: bytes the locale's set cannot read become U+FFFD.
std::string LocaleToUtf8(const std::string& text);
std::string Utf8ToLocale(const std::string& utf8);

// A file name is bytes, and an 8-bit string holds it as the system gave it, whether or not
// the locale's set can read it (a folder named in UTF-8 under the C locale, or a name that is
// no text at all). So that such a name survives the trip to UTF-16 and back, each byte the
// set cannot read becomes the lone surrogate U+DC00 + byte, and back again.
std::u16string LocaleToUtf16(const std::string& text);
// Characters the locale's set cannot express become "?".
std::string Utf16ToLocale(const std::u16string& text);
// The same for a file name, where a "?" would name another file: throws instead.
std::string Utf16ToFileName(const std::u16string& name);
std::string Utf16ToUtf8(const std::u16string& text);
std::u16string Utf8ToUtf16(const std::string& utf8);
std::string LowerCase(const std::string& text);

// The leading part of a path up to and including its last "/"; "" when there is none.
std::string ExtractFilePath(const std::string& path);

}  // namespace vcl
