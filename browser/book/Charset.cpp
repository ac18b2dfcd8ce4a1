#include "Charset.h"

#include <glib.h>
#include <uchardet/uchardet.h>

#include <memory>
#include <vector>

#include "PartTypes.h"

namespace {

// A page's charset is looked for in its first kilobyte, and beyond it for as
// long as only tags that belong in a page's head come, as the web view does.
constexpr size_t kAlwaysScanned = 1024;

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  return at <= text.size() && text.size() - at >= prefix.size() &&
         g_ascii_strncasecmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

// The charset a byte order mark stands for; "" without one.
std::string ByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) return "UTF-8";
  if (text.starts_with("\xFF\xFE")) return "UTF-16LE";
  if (text.starts_with("\xFE\xFF")) return "UTF-16BE";
  return {};
}

// The name that follows `key` in `text` ("charset=" in a content attribute, "encoding=" in
// an XML declaration), without its quotes; "" when there is none.
std::string NamedAfter(std::string_view text, std::string_view key) {
  for (size_t at = 0; at + key.size() <= text.size(); ++at) {
    if (!StartsWithNoCase(text, at, key)) continue;
    at += key.size();
    while (at < text.size() && (g_ascii_isspace(text[at]) || text[at] == '"' || text[at] == '\'')) ++at;
    size_t end = at;
    while (end < text.size() &&
           (g_ascii_isalnum(text[end]) || std::string_view("-_.:").find(text[end]) != std::string_view::npos))
      ++end;
    return std::string(text.substr(at, end - at));
  }
  return {};
}

bool EndsName(char c) { return g_ascii_isspace(c) || c == '/' || c == '>' || c == '='; }

// One tag's name (lower case, "/" first for an end tag) and whether its
// attributes name a charset; `at` moves past it.
struct Tag {
  std::string name;
  std::string charset;    // the charset attribute
  std::string httpEquiv;  // the http-equiv attribute
  std::string content;    // the content attribute
};

std::string ReadWord(std::string_view text, size_t& at) {
  std::string word;
  while (at < text.size() && !EndsName(text[at])) word += g_ascii_tolower(text[at++]);
  return word;
}

std::string ReadValue(std::string_view text, size_t& at) {
  if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
    size_t end = text.find(text[at], at + 1);
    if (end == std::string_view::npos) end = text.size();
    std::string value(text.substr(at + 1, end - at - 1));
    at = end + 1;
    return value;
  }
  size_t start = at;
  while (at < text.size() && !g_ascii_isspace(text[at]) && text[at] != '>') ++at;
  return std::string(text.substr(start, at - start));
}

void SkipBlanks(std::string_view text, size_t& at) {
  while (at < text.size() && g_ascii_isspace(text[at])) ++at;
}

Tag ReadTag(std::string_view text, size_t& at) {
  Tag tag;
  ++at;
  if (at < text.size() && text[at] == '/') tag.name = "/", ++at;
  tag.name += ReadWord(text, at);
  while (at < text.size() && text[at] != '>') {
    if (EndsName(text[at]) && text[at] != '=') {
      ++at;
      continue;
    }
    std::string name = ReadWord(text, at);
    SkipBlanks(text, at);
    std::string value;
    if (at < text.size() && text[at] == '=') {
      ++at;
      SkipBlanks(text, at);
      value = ReadValue(text, at);
    } else if (name.empty()) {
      ++at;
    }
    if (name == "charset") tag.charset = value;
    if (name == "http-equiv") tag.httpEquiv = value;
    if (name == "content") tag.content = value;
  }
  ++at;
  return tag;
}

// The charset a <meta> names, by its charset attribute or its http-equiv Content-Type; "" for
// any other tag.
std::string CharsetNamed(const Tag& tag) {
  if (tag.name != "meta") return {};
  if (!tag.charset.empty()) return tag.charset;
  if (g_ascii_strcasecmp(tag.httpEquiv.c_str(), "content-type") != 0) return {};
  return NamedAfter(tag.content, "charset=");
}

bool BelongsInHead(const std::string& name) {
  for (const char* allowed : {"script", "noscript", "style", "link", "meta", "object", "title", "base", "html", "head",
                              "/script", "/noscript", "/style", "/link", "/meta", "/object", "/title", "/base"})
    if (name == allowed) return true;
  return false;
}

bool HoldsRawText(const std::string& name) {
  return name == "script" || name == "style" || name == "title" || name == "noscript" || name == "textarea";
}

// Past whatever `at` opens that is not a tag: a comment, a doctype, an XML declaration.
bool SkipNonTag(std::string_view text, size_t& at) {
  if (text.compare(at, 4, "<!--") == 0) {
    size_t end = text.find("-->", at + 4);
    at = end == std::string_view::npos ? text.size() : end + 3;
    return true;
  }
  if (text.compare(at, 2, "<!") == 0 || text.compare(at, 2, "<?") == 0) {
    size_t end = text.find('>', at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    return true;
  }
  return false;
}

// The charsets a page names where the web view looks for them, in order: the XML
// declaration's, then each <meta> among the tags that open the page.
std::vector<std::string> PageCharsets(std::string_view text) {
  std::vector<std::string> found;
  if (text.starts_with("<?xml")) {
    std::string encoding = NamedAfter(text.substr(0, text.find("?>")), "encoding=");
    if (!encoding.empty()) found.push_back(encoding);
  }
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    if (SkipNonTag(text, at)) continue;
    if (at + 1 >= text.size() || !(g_ascii_isalpha(text[at + 1]) || text[at + 1] == '/')) {
      ++at;
      continue;
    }
    const size_t start = at;
    Tag tag = ReadTag(text, at);
    if (std::string named = CharsetNamed(tag); !named.empty()) found.push_back(named);
    if (start >= kAlwaysScanned && !BelongsInHead(tag.name)) break;
    if (HoldsRawText(tag.name)) {
      size_t close = at - 1;
      while ((close = text.find("</", close + 1)) != std::string_view::npos &&
             !StartsWithNoCase(text, close + 2, tag.name)) {
      }
      at = close == std::string_view::npos ? text.size() : close;
    }
  }
  return found;
}

bool IsValidUtf8(std::string_view text) {
  const char* end = nullptr;
  if (g_utf8_validate(text.data(), text.size(), &end)) return true;
  // A character cut off at the end of a text read only in part.
  size_t rest = text.size() - (end - text.data());
  return rest < 4 && *end != '\0' && (static_cast<unsigned char>(*end) >= 0xC2) &&
         g_utf8_get_char_validated(end, rest) == gunichar(-2);
}

// In windows-1251 the Cyrillic letters are the bytes from 0xC0 up; most of
// a Latin text's bytes above ASCII are its quotes and dashes below them.
bool LooksCyrillic(std::string_view text) {
  size_t letters = 0, others = 0;
  for (unsigned char c : text)
    if (c >= 0xC0)
      ++letters;
    else if (c >= 0x80)
      ++others;
  return letters > others;
}

std::string Detected(std::string_view text) {
  std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(), uchardet_delete);
  if (uchardet_handle_data(detector.get(), text.data(), text.size()) != 0) return {};
  uchardet_data_end(detector.get());
  return uchardet_get_charset(detector.get());
}

// The code pages readers' systems used, by the names uchardet gives them.
std::string AsReadersCodePage(const std::string& detected) {
  struct Read {
    const char* detected;
    const char* as;
  };
  static const Read kCodePages[] = {
      {"WINDOWS-1251", "windows-1251"}, {"WINDOWS-1252", "windows-1252"}, {"KOI8-R", "koi8-r"},
      {"WINDOWS-1254", "windows-1254"}, {"ISO-8859-1", "windows-1252"},   {"ISO-8859-15", "windows-1252"},
      {"ISO-8859-9", "windows-1254"},
  };
  for (const Read& read : kCodePages)
    if (g_ascii_strcasecmp(detected.c_str(), read.detected) == 0) return read.as;
  return {};
}

}  // namespace

std::vector<std::string> DeclaredCharsets(std::string_view text, std::string_view mimeType, const std::string& label) {
  std::vector<std::string> declared;
  if (std::string mark = ByteOrderMark(text); !mark.empty()) declared.push_back(mark);
  if (!label.empty()) declared.push_back(label);
  if (IsHtmlType(mimeType)) {
    std::vector<std::string> own = PageCharsets(text);
    declared.insert(declared.end(), own.begin(), own.end());
  } else if (mimeType == "text/css" && text.starts_with("@charset \"")) {
    declared.push_back(std::string(text.substr(10, text.find('"', 10) - 10)));
  }
  return declared;
}

bool DeclaresCharset(std::string_view text, std::string_view mimeType) {
  return !DeclaredCharsets(text, mimeType).empty();
}

std::string CharsetReadIn(std::string_view text, std::string_view mimeType, const std::string& label) {
  std::vector<std::string> declared = DeclaredCharsets(text, mimeType, label);
  return declared.empty() ? DetectCharset(text) : declared.front();
}

std::string DetectCharset(std::string_view text) {
  if (IsValidUtf8(text)) return "utf-8";
  std::string codePage = AsReadersCodePage(Detected(text));
  if (!codePage.empty()) return codePage;
  return LooksCyrillic(text) ? "windows-1251" : "windows-1252";
}

bool IsReadAsText(std::string_view mimeType) {
  return mimeType.starts_with("text/") || mimeType == "application/xhtml+xml" || mimeType == "application/javascript" ||
         mimeType == "application/x-javascript" || mimeType == "application/ecmascript" ||
         mimeType == "application/json";
}

std::string CharsetToSend(std::string_view text, std::string_view mimeType) {
  if (!IsReadAsText(mimeType) || DeclaresCharset(text, mimeType)) return {};
  return DetectCharset(text);
}
