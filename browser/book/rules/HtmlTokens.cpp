#include "HtmlTokens.h"

#include <glib.h>

#include <algorithm>

namespace {

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  return at <= text.size() && text.size() - at >= prefix.size() &&
         g_ascii_strncasecmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The elements whose content is text up to their own end tag. The view runs scripts, so a
// <noscript>'s content is text to it as well.
bool HoldsText(std::string_view name) {
  for (std::string_view element :
       {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript"})
    if (name == element) return true;
  return false;
}

class Tokenizer {
 public:
  Tokenizer(std::string_view page, HtmlTokenReader& reader) : page_(page), reader_(reader) {}

  void Run() {
    size_t text = 0;  // where the text not yet told starts
    size_t at = 0;
    while ((at = page_.find('<', at)) != std::string_view::npos) {
      const size_t end = Markup(at, text);
      if (end == at) {
        ++at;
        continue;
      }
      text = at = end;
    }
    TellText(HtmlText::Text, text, page_.size());
  }

 private:
  // Reads the markup at `at`, telling first the text from `text` before it; where it ends, or
  // `at` itself when a "<" there starts no markup and is text.
  size_t Markup(size_t at, size_t text) {
    const char next = at + 1 < page_.size() ? page_[at + 1] : '\0';
    if (page_.compare(at, 4, "<!--") == 0) {
      TellText(HtmlText::Text, text, at);
      return Comment(at);
    }
    if (next == '!' || next == '?' || (next == '/' && at + 2 < page_.size() && !g_ascii_isalpha(page_[at + 2]))) {
      TellText(HtmlText::Text, text, at);
      // "</>" is dropped; "</3>" and "<!doctype …>" are comments to a browser.
      const size_t close = page_.find('>', at + 1);
      const size_t end = close == std::string_view::npos ? page_.size() : close + 1;
      if (page_.compare(at, 3, "</>") != 0) TellText(HtmlText::Comment, at, end);
      return end;
    }
    const bool endTag = next == '/';
    const size_t nameStart = at + (endTag ? 2 : 1);
    if (nameStart >= page_.size() || !g_ascii_isalpha(page_[nameStart])) return at;
    TellText(HtmlText::Text, text, at);
    HtmlTag tag = Tag(at, nameStart);
    tag.endTag = endTag;
    reader_.Tag(tag);
    if (endTag || tag.end == page_.size()) return tag.end;
    if (tag.name == "plaintext") {
      TellText(HtmlText::Content, tag.end, page_.size());
      return page_.size();
    }
    if (!HoldsText(tag.name)) return tag.end;
    const size_t close = EndTagOf(tag.name, tag.end);
    TellText(HtmlText::Content, tag.end, close);
    return close;
  }

  // "<!-->" and "<!--->" end where they stand; a comment never closed runs to the page's end.
  size_t Comment(size_t at) {
    size_t end = page_.size();
    if (page_.compare(at + 4, 1, ">") == 0) {
      end = at + 5;
    } else if (page_.compare(at + 4, 2, "->") == 0) {
      end = at + 6;
    } else {
      for (size_t dashes = page_.find("--", at + 4); dashes != std::string_view::npos;
           dashes = page_.find("--", dashes + 1)) {
        if (page_.compare(dashes + 2, 1, ">") == 0) {
          end = dashes + 3;
          break;
        }
        if (page_.compare(dashes + 2, 2, "!>") == 0) {
          end = dashes + 4;
          break;
        }
      }
    }
    TellText(HtmlText::Comment, at, end);
    return end;
  }

  HtmlTag Tag(size_t at, size_t nameStart) {
    HtmlTag tag;
    tag.start = at;
    size_t i = nameStart;
    while (i < page_.size() && !IsBlank(page_[i]) && page_[i] != '/' && page_[i] != '>') ++i;
    g_autofree char* name = g_ascii_strdown(page_.data() + nameStart, gssize(i - nameStart));
    tag.name = name;
    while (i < page_.size() && page_[i] != '>') {
      if (IsBlank(page_[i]) || page_[i] == '/') {
        ++i;
        continue;
      }
      // A name may start with "=", and holds anything up to a blank, "/", ">" or "=".
      const size_t attributeStart = i++;
      while (i < page_.size() && !IsBlank(page_[i]) && page_[i] != '/' && page_[i] != '>' && page_[i] != '=') ++i;
      HtmlAttribute attribute;
      attribute.name = page_.substr(attributeStart, i - attributeStart);
      attribute.valueStart = i;
      size_t after = i;
      while (after < page_.size() && IsBlank(page_[after])) ++after;
      if (after < page_.size() && page_[after] == '=') {
        i = after + 1;
        while (i < page_.size() && IsBlank(page_[i])) ++i;
        size_t valueEnd = i;
        if (i < page_.size() && (page_[i] == '"' || page_[i] == '\'')) {
          const size_t close = page_.find(page_[i], i + 1);
          ++i;
          valueEnd = close == std::string_view::npos ? page_.size() : close;
        } else {
          while (valueEnd < page_.size() && !IsBlank(page_[valueEnd]) && page_[valueEnd] != '>') ++valueEnd;
        }
        attribute.value = page_.substr(i, valueEnd - i);
        attribute.valueStart = i;
        i = valueEnd < page_.size() && (page_[valueEnd] == '"' || page_[valueEnd] == '\'') ? valueEnd + 1 : valueEnd;
      }
      tag.attributes.push_back(attribute);
    }
    tag.end = i < page_.size() ? i + 1 : page_.size();
    return tag;
  }

  // Where the end tag of `name` starts at or after `from`, or the page's end.
  size_t EndTagOf(std::string_view name, size_t from) {
    for (size_t at = page_.find("</", from); at != std::string_view::npos; at = page_.find("</", at + 2)) {
      const size_t after = at + 2 + name.size();
      if (StartsWithNoCase(page_, at + 2, name) &&
          (after == page_.size() || IsBlank(page_[after]) || page_[after] == '>' || page_[after] == '/'))
        return at;
    }
    return page_.size();
  }

  void TellText(HtmlText kind, size_t start, size_t end) {
    if (end > start) reader_.Text(kind, page_.substr(start, end - start), start);
  }

  std::string_view page_;
  HtmlTokenReader& reader_;
};

}  // namespace

const HtmlAttribute* HtmlTag::Find(std::string_view wanted) const {
  for (const HtmlAttribute& attribute : attributes)
    if (attribute.name.size() == wanted.size() &&
        g_ascii_strncasecmp(attribute.name.data(), wanted.data(), wanted.size()) == 0)
      return &attribute;
  return nullptr;
}

void ReadHtmlTokens(std::string_view page, HtmlTokenReader& reader) { Tokenizer(page, reader).Run(); }

TextPosition TextPosition::After(std::string_view text) const {
  TextPosition position = *this;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = text[i];
    // A line feed right after a carriage return ends no second line.
    if (c == '\r' || (c == '\n' && (i == 0 || text[i - 1] != '\r'))) {
      ++position.line;
      position.column = 1;
    } else if (c != '\n' && (c & 0xC0) != 0x80) {
      ++position.column;
    }
  }
  return position;
}

TextPosition TextPositions::At(size_t offset) {
  offset = std::min(offset, text_.size());
  if (offset <= at_) return position_;
  // A line feed that follows a carriage return already counted is no line of its own.
  size_t from = at_;
  if (from > 0 && from < offset && text_[from - 1] == '\r' && text_[from] == '\n') ++from;
  position_ = position_.After(text_.substr(from, offset - from));
  at_ = offset;
  return position_;
}
