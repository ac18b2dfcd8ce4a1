/*
 * Collects the references written in a page or a style sheet. ScanHtml lets libxml2 build the
 * tree, then a Walker visits the nodes in document order and appends to the PageScan it was given.
 * Style attributes and <style> elements go through ScanCss, which finds its matches with a regular
 * expression and can also be called directly on a separate style sheet. Nothing here resolves a
 * reference: `base` is only recorded beside the list.
 */
#include "PageScan.h"

#include <glib.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using Use = WrittenReference::Use;

struct Attribute {
  const char* element;
  const char* attribute;
  Use use;
};

// The attributes the web view fetches or follows. "*" stands for any element.
constexpr Attribute kReferences[] = {
    {"a", "href", Use::Link},        {"area", "href", Use::Link},         {"frame", "src", Use::Frame},
    {"iframe", "src", Use::Frame},   {"img", "src", Use::Resource},       {"img", "srcset", Use::Resource},
    {"input", "src", Use::Resource}, {"script", "src", Use::Resource},    {"*", "background", Use::Resource},
    {"video", "src", Use::Media},    {"video", "poster", Use::Resource},  {"audio", "src", Use::Media},
    {"source", "src", Use::Media},   {"source", "srcset", Use::Resource}, {"track", "src", Use::Media},
    {"embed", "src", Use::Media},    {"object", "data", Use::Media},
};

// Of <link>, the kinds the web view fetches.
bool FetchedLink(const std::string& rel) {
  g_autofree char* lower = g_ascii_strdown(rel.c_str(), -1);
  return strstr(lower, "stylesheet") || strstr(lower, "icon") || strstr(lower, "preload");
}

// A missing attribute and an empty one both come back as "". libxml2 allocates the value, so it is
// copied before xmlFree.
std::string Property(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

bool Named(const xmlNode* node, const char* name) {
  return g_ascii_strcasecmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// Each candidate of a srcset: its URL, up to the first blank.
std::vector<std::string> SrcsetUrls(const std::string& srcset) {
  std::vector<std::string> urls;
  g_auto(GStrv) candidates = g_strsplit(srcset.c_str(), ",", -1);
  for (char** candidate = candidates; *candidate; ++candidate) {
    std::string text = g_strstrip(*candidate);
    // "a.jpg 1x, b.jpg 2x" gives "a.jpg" and "b.jpg"; where there is no blank, the search returns
    // npos and the whole candidate is kept.
    if (!text.empty()) urls.push_back(text.substr(0, text.find_first_of(" \t\n")));
  }
  return urls;
}

// The URL of a <meta http-equiv=refresh content="5; url=...">.
std::string RefreshUrl(const std::string& content) {
  g_autofree char* lower = g_ascii_strdown(content.c_str(), -1);
  const char* url = strstr(lower, "url");
  if (!url) return {};
  // Lowercasing ASCII keeps the length, so an offset found in `lower` also fits `content`, whose
  // letter case has to survive.
  size_t at = url - lower + 3;
  while (at < content.size() && (g_ascii_isspace(content[at]) || content[at] == '=')) ++at;
  std::string value = content.substr(at);
  // From "5; URL='a.html'" the value here is 'a.html' with its quotes; the closing one is at 7, so
  // 6 characters are kept. With no closing quote the rest of the text is kept.
  if (!value.empty() && (value[0] == '\'' || value[0] == '"')) value = value.substr(1, value.find(value[0], 1) - 1);
  return value;
}

class Walker {
 public:
  explicit Walker(PageScan& scan) : scan_(scan) {}

  // Siblings are handled by the loop and only children by recursion, so the stack grows with the
  // nesting depth, not with the length of the page.
  void Walk(xmlNode* node) {
    for (; node; node = node->next) {
      if (node->type == XML_ELEMENT_NODE) Element(node);
      Walk(node->children);
    }
  }

 private:
  void Add(Use use, const std::string& value, int line, std::string where, bool styleSheet = false) {
    if (!value.empty()) scan_.references.push_back({use, value, line, std::move(where), styleSheet});
  }

  void Element(xmlNode* node) {
    const int line = int(xmlGetLineNo(node));
    const std::string name = reinterpret_cast<const char*>(node->name);
    for (const Attribute& a : kReferences) {
      if ((g_str_equal(a.element, "*") || Named(node, a.element)) && xmlHasProp(node, BAD_CAST a.attribute)) {
        std::string value = Property(node, a.attribute);
        if (g_str_has_suffix(a.attribute, "srcset")) {
          for (const std::string& url : SrcsetUrls(value)) Add(a.use, url, line, name + " " + a.attribute);
        } else {
          Add(a.use, g_strstrip(value.data()), line, name + " " + a.attribute);
        }
      }
    }
    if (Named(node, "link") && FetchedLink(Property(node, "rel"))) {
      bool sheet = strcasestr(Property(node, "rel").c_str(), "stylesheet") != nullptr;
      Add(Use::Resource, g_strstrip(Property(node, "href").data()), line, "link href", sheet);
    }
    // The first <base> with a non-empty href wins.
    if (Named(node, "base") && scan_.base.empty()) scan_.base = g_strstrip(Property(node, "href").data());
    if (Named(node, "meta") && g_ascii_strcasecmp(Property(node, "http-equiv").c_str(), "refresh") == 0)
      Add(Use::Link, RefreshUrl(Property(node, "content")), line, "meta refresh");
    // The styleSheet flag is not passed on here, so a reference from a style attribute is never
    // marked as a sheet to read further.
    if (xmlHasProp(node, BAD_CAST "style"))
      for (WrittenReference& r : ScanCss(Property(node, "style"), line)) Add(r.use, r.value, r.line, name + " style");
    if (Named(node, "style")) {
      xmlChar* text = xmlNodeGetContent(node);
      if (text) {
        for (WrittenReference& r : ScanCss(reinterpret_cast<const char*>(text), line))
          Add(r.use, r.value, r.line, "style", r.styleSheet);
        xmlFree(text);
      }
    }
  }

  PageScan& scan_;
};

// Whether the url() at `at` is the target of an @import.
bool PrecededByImport(std::string_view text, size_t at) {
  // For "@import url(a.css)" `at` is 8, the last non-blank before it is the "t" at 6, and the
  // seven characters from 0 are compared.
  size_t end = text.find_last_not_of(" \t\r\n", at == 0 ? 0 : at - 1);
  return end != std::string_view::npos && end >= 6 && g_ascii_strncasecmp(text.data() + end - 6, "@import", 7) == 0;
}

int LineAt(std::string_view text, size_t at, int firstLine) {
  // With a firstLine of 12, two line breaks before `at` give 14.
  return firstLine + int(std::count(text.begin(), text.begin() + at, '\n'));
}

}  // namespace

PageScan ScanHtml(std::string_view bytes, const std::string& encoding) {
  PageScan scan;
  constexpr int kOptions =
      HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | XML_PARSE_BIG_LINES;
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      htmlReadMemory(bytes.data(), int(bytes.size()), nullptr, encoding.empty() ? nullptr : encoding.c_str(), kOptions),
      xmlFreeDoc);
  if (doc) Walker(scan).Walk(xmlDocGetRootElement(doc.get()));
  return scan;
}

std::vector<WrittenReference> ScanCss(std::string_view text, int firstLine) {
  // Compiled once and kept. Groups 1 to 3 are a url() with double, single or no quotes; 4 and 5
  // are a quoted @import. G_REGEX_RAW lets text that is not UTF-8 be matched.
  static GRegex* const kUrl =
      g_regex_new("url\\(\\s*(?:\"([^\"]*)\"|'([^']*)'|([^)'\"\\s]*))\\s*\\)|@import\\s+(?:\"([^\"]*)\"|'([^']*)')",
                  GRegexCompileFlags(G_REGEX_CASELESS | G_REGEX_RAW), GRegexMatchFlags(0), nullptr);
  std::vector<WrittenReference> found;
  // g_regex_match needs a terminated string, which a string_view does not promise, and the match
  // info points into it, so `copy` has to outlive `match`.
  std::string copy(text);
  g_autoptr(GMatchInfo) match = nullptr;
  g_regex_match(kUrl, copy.c_str(), GRegexMatchFlags(0), &match);
  for (; g_match_info_matches(match); g_match_info_next(match, nullptr)) {
    int start = 0, end = 0;
    g_match_info_fetch_pos(match, 0, &start, &end);
    for (int group = 1; group <= 5; ++group) {
      g_autofree char* value = g_match_info_fetch(match, group);
      // One group at most holds the value and the others come back null or empty; an empty url()
      // is dropped here too.
      if (!value || !*value) continue;
      bool import = group >= 4 || PrecededByImport(copy, start);
      found.push_back(
          {Use::Resource, g_strstrip(value), LineAt(copy, start, firstLine), import ? "@import" : "url()", import});
    }
  }
  return found;
}
