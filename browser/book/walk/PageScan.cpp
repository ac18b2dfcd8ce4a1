#include "PageScan.h"

#include <glib.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "ConditionalComments.h"

namespace {

using Use = WrittenReference::Use;

// Of <link>, the kinds the web view fetches.
bool FetchedLink(const std::string& rel) {
  g_autofree char* lower = g_ascii_strdown(rel.c_str(), -1);
  return std::any_of(std::begin(book::kFetchedLinkKinds), std::end(book::kFetchedLinkKinds),
                     [&](std::string_view kind) { return strstr(lower, std::string(kind).c_str()) != nullptr; });
}

std::string Property(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  std::string text = value ? reinterpret_cast<const char*>(value) : "";
  xmlFree(value);
  return text;
}

bool Named(const xmlNode* node, std::string_view name) {
  return g_ascii_strcasecmp(reinterpret_cast<const char*>(node->name), std::string(name).c_str()) == 0;
}

// Each candidate of a srcset: its URL, up to the first blank.
std::vector<std::string> SrcsetUrls(const std::string& srcset) {
  std::vector<std::string> urls;
  g_auto(GStrv) candidates = g_strsplit(srcset.c_str(), ",", -1);
  for (char** candidate = candidates; *candidate; ++candidate) {
    std::string text = g_strstrip(*candidate);
    if (!text.empty()) urls.push_back(text.substr(0, text.find_first_of(" \t\n")));
  }
  return urls;
}

// The URL of a <meta http-equiv=refresh content="5; url=...">.
std::string RefreshUrl(const std::string& content) {
  g_autofree char* lower = g_ascii_strdown(content.c_str(), -1);
  const char* url = strstr(lower, "url");
  if (!url) return {};
  size_t at = url - lower + 3;
  while (at < content.size() && (g_ascii_isspace(content[at]) || content[at] == '=')) ++at;
  std::string value = content.substr(at);
  if (!value.empty() && (value[0] == '\'' || value[0] == '"')) value = value.substr(1, value.find(value[0], 1) - 1);
  return value;
}

std::string LowerProperty(xmlNode* node, const char* name) {
  g_autofree char* lower = g_ascii_strdown(Property(node, name).c_str(), -1);
  return lower;
}

// What the book's media script takes an <object> for.
book::OldPlayer ObjectPlayer(xmlNode* object) {
  return book::ObjectPlayer(Property(object, "classid"), LowerProperty(object, "type"), Property(object, "data"));
}

// The file a player's <object> plays: the first of its <param>s that names one, or its data;
// "" for an animation the script leaves to the page's own fallback, which the view shows.
std::string PlayedFile(xmlNode* object, book::OldPlayer player, std::string& where) {
  bool fallback = false;
  std::vector<std::pair<std::string, std::string>> params;
  for (xmlNode* child = object->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && Named(child, "param")) {
      params.emplace_back(LowerProperty(child, "name"), Property(child, "value"));
    } else if (child->type == XML_ELEMENT_NODE) {
      fallback = fallback || !Named(child, "embed");
    } else if (child->type == XML_TEXT_NODE) {
      for (const char* c = reinterpret_cast<const char*>(child->content); c && *c && !fallback; ++c)
        fallback = !g_ascii_isspace(*c);
    }
  }
  if (player == book::OldPlayer::Flash && fallback) return {};
  auto named = [&](auto& names) -> std::string {
    for (const auto& [name, value] : params)
      if (std::find(std::begin(names), std::end(names), name) != std::end(names)) return value;
    return {};
  };
  std::string file = player == book::OldPlayer::Flash ? named(book::kFlashFileParams) : named(book::kPlayerFileParams);
  where = "object param";
  if (!file.empty()) return file;
  where = "object data";
  return Property(object, "data");
}

// Whether the element is within an <object> the script takes for a player: it goes with it.
bool WithinAPlayer(const xmlNode* node) {
  for (xmlNode* up = node->parent; up && up->type == XML_ELEMENT_NODE; up = up->parent)
    if (Named(up, "object") && ObjectPlayer(up) != book::OldPlayer::None) return true;
  return false;
}

class Walker {
 public:
  explicit Walker(PageScan& scan) : scan_(scan) {}

  void Walk(xmlNode* node) {
    for (; node; node = node->next) {
      const bool unloaded = node->type == XML_ELEMENT_NODE && NeverLoaded(node);
      if (node->type == XML_ELEMENT_NODE && !unloaded && !unloaded_) Element(node);
      if (node->type == XML_TEXT_NODE && Read(node)) AddText(reinterpret_cast<const char*>(node->content));
      const bool block = node->type == XML_ELEMENT_NODE && IsBlock(node);
      // A block starts a line of its own as well as ending one, so that no words run into it.
      if (block) AddBreak();
      unloaded_ += unloaded;
      Walk(node->children);
      unloaded_ -= unloaded;
      if (block) AddBreak();
    }
  }

 private:
  void Add(Use use, const std::string& value, int line, std::string where, bool styleSheet = false, bool icon = false,
           bool namedOnly = false, book::OldPlayer player = book::OldPlayer::None) {
    if (!value.empty())
      scan_.references.push_back({use, value, line, std::move(where), styleSheet, icon, namedOnly, player});
  }

  // The old engine's players, as the book's media script replaces them; true when the element
  // is one, and its references are told.
  bool Player(xmlNode* node, int line) {
    if (Named(node, "embed") && WithinAPlayer(node)) return true;
    if (Named(node, "embed")) {
      const std::string src = g_strstrip(Property(node, "src").data());
      const book::OldPlayer player = book::EmbedPlayer(src, LowerProperty(node, "type"));
      if (player == book::OldPlayer::None) return false;
      Add(Use::Media, src, line, "embed src", false, false, false, player);
      return true;
    }
    if (!Named(node, "object")) return false;
    const book::OldPlayer player = ObjectPlayer(node);
    if (player == book::OldPlayer::None) return false;
    std::string where;
    const std::string file = PlayedFile(node, player, where);
    std::string src = file;
    Add(Use::Media, g_strstrip(src.data()), line, where, false, false, false, player);
    return true;
  }

  // What the web view (scripts on) never fetches anything for.
  static bool NeverLoaded(const xmlNode* node) {
    return Named(node, "noscript") || Named(node, "template") || Named(node, "textarea");
  }

  void Element(xmlNode* node) {
    const int line = int(xmlGetLineNo(node));
    const std::string name = reinterpret_cast<const char*>(node->name);
    const bool player = Player(node, line);
    for (const book::ReferenceAttribute& a : book::kReferenceAttributes) {
      const std::string attribute(a.attribute);
      if (player && a.use == Use::Media) continue;
      if (a.use == Use::ScriptOnly || !(a.element == "*" || Named(node, a.element)) ||
          !xmlHasProp(node, BAD_CAST attribute.c_str()))
        continue;
      const std::string rel = a.element == "link" ? Property(node, "rel") : std::string();
      std::string value = Property(node, attribute.c_str());
      if (a.element == "link" && !FetchedLink(rel)) {
        Add(a.use, g_strstrip(value.data()), line, name + " " + attribute, false, false, true);
        continue;
      }
      if (a.candidates) {
        for (const std::string& url : SrcsetUrls(value)) Add(a.use, url, line, name + " " + attribute);
      } else {
        Add(a.use, g_strstrip(value.data()), line, name + " " + attribute,
            strcasestr(rel.c_str(), "stylesheet") != nullptr, IsIcon(rel));
      }
    }
    if (Named(node, "title") && scan_.title.empty()) {
      xmlChar* title = xmlNodeGetContent(node);
      scan_.title = Collapsed(reinterpret_cast<const char*>(title));
      xmlFree(title);
    }
    if (xmlHasProp(node, BAD_CAST "id")) scan_.anchors.push_back(Property(node, "id"));
    if (Named(node, "a") && xmlHasProp(node, BAD_CAST "name")) scan_.anchors.push_back(Property(node, "name"));
    if (Named(node, "base") && scan_.base.empty()) scan_.base = g_strstrip(Property(node, "href").data());
    if (Named(node, "meta") && g_ascii_strcasecmp(Property(node, "http-equiv").c_str(), "refresh") == 0)
      Add(Use::Link, RefreshUrl(Property(node, "content")), line, "meta refresh");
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

  static std::string Collapsed(const char* text) {
    std::string out;
    for (const char* c = text ? text : ""; *c; ++c) {
      if (!g_ascii_isspace(*c)) {
        out += *c;
      } else if (!out.empty() && out.back() != ' ') {
        out += ' ';
      }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }

  // Whether the reader reads a text node: not what a script, a style sheet or the head holds,
  // nor a closed list's choices.
  static bool Read(const xmlNode* text) {
    for (const xmlNode* up = text->parent; up && up->type == XML_ELEMENT_NODE; up = up->parent)
      for (const char* unread : {"script", "style", "head", "noscript", "template", "select"})
        if (Named(up, unread)) return false;
    return true;
  }

  static bool IsBlock(const xmlNode* node) {
    for (const char* block : {"p",  "div",    "br",   "li",      "tr",         "h1",     "h2",     "h3",     "h4", "h5",
                              "h6", "table",  "ul",   "ol",      "blockquote", "pre",    "hr",     "dd",     "dt", "td",
                              "th", "center", "body", "section", "article",    "header", "footer", "caption"})
      if (Named(node, block)) return true;
    return false;
  }

  void AddText(const char* content) {
    for (const char* c = content ? content : ""; *c; ++c) {
      if (g_ascii_isspace(*c)) {
        if (!scan_.text.empty() && scan_.text.back() != ' ' && scan_.text.back() != '\n') scan_.text += ' ';
      } else {
        scan_.text += *c;
      }
    }
  }

  void AddBreak() {
    while (!scan_.text.empty() && scan_.text.back() == ' ') scan_.text.pop_back();
    if (!scan_.text.empty() && scan_.text.back() != '\n') scan_.text += '\n';
  }

  static bool IsIcon(const std::string& rel) {
    return strcasestr(rel.c_str(), "icon") != nullptr && strcasestr(rel.c_str(), "stylesheet") == nullptr;
  }

  PageScan& scan_;
  int unloaded_ = 0;  // how deep within what is never loaded
};

int LineAt(std::string_view text, size_t at, int firstLine) {
  return firstLine + int(std::count(text.begin(), text.begin() + at, '\n'));
}

}  // namespace

PageScan ScanHtml(std::string_view bytes, const std::string& encoding) {
  PageScan scan;
  constexpr int kOptions =
      HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | XML_PARSE_BIG_LINES;
  const std::string shown = ApplyConditionalComments(bytes, true);
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      htmlReadMemory(shown.data(), int(shown.size()), nullptr, encoding.empty() ? nullptr : encoding.c_str(), kOptions),
      xmlFreeDoc);
  if (doc) Walker(scan).Walk(xmlDocGetRootElement(doc.get()));
  return scan;
}

std::vector<WrittenReference> ScanCss(std::string_view text, int firstLine) {
  std::vector<WrittenReference> found;
  for (const book::CssReference& css : book::FindCssReferences(text)) {
    std::string value(text.substr(css.start, css.end - css.start));
    found.push_back({Use::Resource, g_strstrip(value.data()), LineAt(text, css.start, firstLine),
                     css.import ? "@import" : "url()", css.import});
  }
  return found;
}
