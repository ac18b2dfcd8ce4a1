/*
 * Parses the HTML into a libxml2 tree and walks it depth first, gathering title and text in one
 * pass. Text nodes go through Append, which makes each run of whitespace one space, and block
 * elements call Break on both sides of their children. The two share flags that outlive a node, so
 * spacing is right across inline tags: "a<b>b</b>" gives "ab".
 */
#include "PageText.h"

#include <glib.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstring>

namespace {

// What the reader never sees as text: the head (but its title), scripts, styles, and what a
// browser that runs scripts leaves out.
bool IsUnseen(const char* name) {
  for (const char* unseen : {"head", "script", "style", "noscript", "template", "select", "option"})
    if (g_ascii_strcasecmp(name, unseen) == 0) return true;
  return false;
}

// Elements that start a line of their own, so that a match never joins two of them.
bool IsBlock(const char* name) {
  for (const char* block :
       {"p",  "div",    "br",      "h1",      "h2",     "h3",     "h4",         "h5",     "h6", "li",
        "ul", "ol",     "tr",      "td",      "th",     "table",  "blockquote", "pre",    "dt", "dd",
        "hr", "center", "section", "article", "header", "footer", "title",      "caption"})
    if (g_ascii_strcasecmp(name, block) == 0) return true;
  return false;
}

class Reader {
 public:
  void Read(xmlNode* node) {
    for (; node; node = node->next) {
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        Append(reinterpret_cast<const char*>(node->content));
      } else if (node->type == XML_ELEMENT_NODE) {
        const char* name = reinterpret_cast<const char*>(node->name);
        if (g_ascii_strcasecmp(name, "title") == 0 && shown.title.empty()) {
          g_autofree xmlChar* title = xmlNodeGetContent(node);
          shown.title = Collapsed(reinterpret_cast<const char*>(title));
          continue;
        }
        // The head is entered after all, because the title is inside it; its scripts and styles
        // are still skipped by their own names.
        if (IsUnseen(name) && g_ascii_strcasecmp(name, "head") != 0) continue;
        const bool block = IsBlock(name);
        if (block) Break();
        Read(node->children);
        if (block) Break();
      }
    }
  }

  ShownText shown;

 private:
  static std::string Collapsed(const char* text) {
    std::string out;
    bool space = false;
    for (const char* c = text ? text : ""; *c; ++c) {
      if (g_ascii_isspace(*c)) {
        // Written only once another character follows, so spaces at either end vanish: " A  b "
        // gives "A b".
        space = !out.empty();
        continue;
      }
      if (space) out += ' ';
      space = false;
      out += *c;
    }
    return out;
  }
  void Append(const char* text) {
    for (const char* c = text ? text : ""; *c; ++c) {
      // Only ASCII whitespace collapses; the bytes of a UTF-8 no-break space are kept as text.
      if (g_ascii_isspace(*c)) {
        pendingSpace_ = !shown.text.empty() && !lineStart_;
        continue;
      }
      if (pendingSpace_) shown.text += ' ';
      pendingSpace_ = lineStart_ = false;
      shown.text += *c;
    }
  }
  void Break() {
    // Blocks that open or close together add one newline between them, as the first Break sets
    // `lineStart_`.
    if (!shown.text.empty() && !lineStart_) shown.text += '\n';
    lineStart_ = true;
    pendingSpace_ = false;
  }
  bool pendingSpace_ = false;
  bool lineStart_ = true;
};

}  // namespace

ShownText TextOfPage(std::string_view html) {
  htmlDocPtr document = htmlReadMemory(
      html.data(), int(html.size()), nullptr, "UTF-8",
      HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_COMPACT);
  Reader reader;
  if (document) {
    reader.Read(xmlDocGetRootElement(document));
    // The tree can go now, since `shown` holds its own copies of the strings.
    xmlFreeDoc(document);
  }
  while (!reader.shown.text.empty() && reader.shown.text.back() == '\n') reader.shown.text.pop_back();
  return reader.shown;
}
