#include "Strings.h"

#include <glib.h>

#include "Exception.h"

namespace vcl {

namespace {

const char* LocaleCharset() {
  const char* charset = nullptr;
  g_get_charset(&charset);
  return charset;
}

std::string Convert(const char* data, gssize size, const char* to, const char* from, const char* fallback) {
  gsize written = 0;
  g_autofree gchar* out = fallback ? g_convert_with_fallback(data, size, to, from, fallback, nullptr, &written, nullptr)
                                   : g_convert(data, size, to, from, nullptr, &written, nullptr);
  return out ? std::string(out, written) : std::string();
}

}  // namespace

std::string LocaleToUtf8(const std::string& text) {
  return Convert(text.data(), text.size(), "UTF-8", LocaleCharset(), "?");
}

std::string Utf8ToLocale(const std::string& utf8) {
  return Convert(utf8.data(), utf8.size(), LocaleCharset(), "UTF-8", "?");
}

std::u16string LocaleToUtf16(const std::string& text) { return Utf8ToUtf16(LocaleToUtf8(text)); }

std::string Utf16ToLocale(const std::u16string& text) {
  const std::string utf8 = Utf16ToUtf8(text);
  if (utf8.empty()) return {};
  return Utf8ToLocale(utf8);
}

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
