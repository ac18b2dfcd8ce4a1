#include "Strings.h"

#include <glib.h>

#include <optional>

#include "Exception.h"

namespace vcl {

namespace {

constexpr char16_t kEscapedByte = 0xDC00;
constexpr char16_t kReplacement = 0xFFFD;

const char* LocaleCharset() {
  const char* charset = nullptr;
  g_get_charset(&charset);
  return charset;
}

// Converts text; nullopt when some of it cannot be converted (with a fallback, only what
// cannot be read in `from` fails). `read` is how far the input could be read.
std::optional<std::string> Convert(const char* data, gsize size, const char* to, const char* from, const char* fallback,
                                   gsize* read = nullptr) {
  gsize written = 0;
  g_autofree gchar* out = fallback ? g_convert_with_fallback(data, size, to, from, fallback, read, &written, nullptr)
                                   : g_convert(data, size, to, from, read, &written, nullptr);
  if (!out) return std::nullopt;
  return std::string(out, written);
}

// Reads 8-bit text in the locale's set; each byte the set cannot read becomes `unreadable(byte)`.
template <typename Unreadable>
std::u16string Decode(const std::string& text, Unreadable unreadable) {
  std::u16string result;
  for (gsize start = 0; start < text.size();) {
    gsize read = 0;
    std::optional<std::string> utf8 =
        Convert(text.data() + start, text.size() - start, "UTF-8", LocaleCharset(), nullptr, &read);
    // On failure `read` stops before the first byte that cannot be read; the part before it can.
    if (!utf8) utf8 = Convert(text.data() + start, read, "UTF-8", LocaleCharset(), nullptr);
    result += Utf8ToUtf16(utf8.value_or(""));
    start += read;
    if (start < text.size()) result += unreadable(static_cast<unsigned char>(text[start++]));
  }
  return result;
}

// A low surrogate right after a high one is half of a character, not an escaped byte.
bool IsEscapedByte(const std::u16string& text, size_t i) {
  const bool low = text[i] >= kEscapedByte && text[i] <= kEscapedByte + 0xFF;
  const bool afterHigh = i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF;
  return low && !afterHigh;
}

// Writes UTF-16 in the locale's set, escaped bytes as themselves; `fallback` stands for what the
// set cannot express, and without one such text throws.
std::string Encode(const std::u16string& text, const char* fallback) {
  std::string result;
  for (size_t start = 0; start < text.size();) {
    size_t end = start;
    while (end < text.size() && !IsEscapedByte(text, end)) ++end;
    if (end > start) {
      const std::string utf8 = Utf16ToUtf8(text.substr(start, end - start));
      std::optional<std::string> part =
          utf8.empty() ? std::nullopt : Convert(utf8.data(), utf8.size(), LocaleCharset(), "UTF-8", fallback);
      if (!part && fallback) part = fallback;
      if (!part) {
        throw Exception("Bu nomni tizimning belgilar toʻplamida (" + std::string(LocaleCharset()) +
                        ") yozib boʻlmaydi: «" + utf8 + "»\nThe name \"" + utf8 +
                        "\" cannot be written in the system's character set " + LocaleCharset());
      }
      result += *part;
    }
    if (end < text.size()) result += static_cast<char>(text[end] - kEscapedByte);
    start = end + 1;
  }
  return result;
}

}  // namespace

std::string LocaleToUtf8(const std::string& text) {
  return Utf16ToUtf8(Decode(text, [](unsigned char) { return kReplacement; }));
}

std::string Utf8ToLocale(const std::string& utf8) {
  return Convert(utf8.data(), utf8.size(), LocaleCharset(), "UTF-8", "?").value_or("");
}

std::u16string LocaleToUtf16(const std::string& text) {
  return Decode(text, [](unsigned char byte) { return char16_t(kEscapedByte + byte); });
}

std::string Utf16ToLocale(const std::u16string& text) { return Encode(text, "?"); }

std::string Utf16ToFileName(const std::u16string& name) { return Encode(name, nullptr); }

std::string Utf16ToUtf8(const std::u16string& text) {
  g_autofree gchar* out =
      g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()), text.size(), nullptr, nullptr, nullptr);
  return out ? std::string(out) : std::string();
}

std::u16string Utf8ToUtf16(const std::string& utf8) {
  glong written = 0;
  g_autofree gunichar2* out = g_utf8_to_utf16(utf8.data(), utf8.size(), nullptr, &written, nullptr);
  if (!out) throw Exception("The text \"" + utf8 + "\" is not valid UTF-8");
  return std::u16string(reinterpret_cast<const char16_t*>(out), written);
}

std::string LowerCase(const std::string& text) {
  const std::string utf8 = LocaleToUtf8(text);
  g_autofree gchar* lower = g_utf8_strdown(utf8.data(), utf8.size());
  return Utf8ToLocale(lower);
}

std::string ExtractFilePath(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace vcl
