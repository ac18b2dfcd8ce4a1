#include "HtmlTokens.h"

#include <glib.h>

#include <algorithm>

namespace {

constexpr size_t kNone = std::string_view::npos;
// A tag is held whole until its ">" comes; one longer than this, an unclosed quote's, is
// taken as cut off where the page would end it, so that a page read piece by piece never
// holds more.
constexpr size_t kLongestTag = 1 << 20;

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

// Where the "-->" (or "--!>") that ends a comment ends, looking from `from`.
size_t CommentEnd(std::string_view text, size_t from) {
  for (size_t dashes = text.find("--", from); dashes != kNone; dashes = text.find("--", dashes + 1)) {
    if (text.compare(dashes + 2, 1, ">") == 0) return dashes + 3;
    if (text.compare(dashes + 2, 2, "!>") == 0) return dashes + 4;
  }
  return kNone;
}

// Where the end tag of `name` starts, looking from `from`; `last`: the page ends with `text`.
size_t EndTagOf(std::string_view text, std::string_view name, size_t from, bool last) {
  for (size_t at = text.find("</", from); at != kNone; at = text.find("</", at + 2)) {
    const size_t after = at + 2 + name.size();
    if (StartsWithNoCase(text, at + 2, name) &&
        (after == text.size() ? last : IsBlank(text[after]) || text[after] == '>' || text[after] == '/'))
      return at;
  }
  return kNone;
}

// Where a character reference that the end of `text` may cut off starts.
size_t CutReference(std::string_view text) {
  const size_t amp = text.rfind('&');
  if (amp == kNone || text.size() - amp > 40) return kNone;
  for (size_t at = amp + 1; at < text.size(); ++at)
    if (!g_ascii_isalnum(text[at]) && text[at] != '#') return kNone;
  return amp;
}

}  // namespace

void LineCounter::Count(std::string_view text) {
  for (const char c : text) {
    if (c == '\r' || (c == '\n' && !afterReturn_)) {
      ++now_.line;
      now_.column = 1;
    } else if (c != '\n' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++now_.column;
    }
    afterReturn_ = c == '\r';
  }
}

TextPosition TextPosition::After(std::string_view text) const {
  LineCounter counter(*this);
  counter.Count(text);
  return counter.Now();
}

int LineEndsIn(std::string_view text) {
  int ends = int(std::count(text.begin(), text.end(), '\n'));
  // A carriage return ends a line of its own unless a line feed follows it.
  for (size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1))
    if (at + 1 == text.size() || text[at + 1] != '\n') ++ends;
  return ends;
}

TextPosition TextPositions::At(size_t offset) {
  offset = std::min(offset, text_.size());
  if (offset > at_) counter_.Count(text_.substr(at_, offset - at_));
  at_ = std::max(at_, offset);
  return counter_.Now();
}

const HtmlAttribute* HtmlTag::Find(std::string_view wanted) const {
  for (const HtmlAttribute& attribute : attributes)
    if (attribute.name.size() == wanted.size() &&
        g_ascii_strncasecmp(attribute.name.data(), wanted.data(), wanted.size()) == 0)
      return &attribute;
  return nullptr;
}

void HtmlTokenizer::Read(std::string_view piece) {
  if (held_.empty()) return Run(piece, false);
  held_.append(piece);
  Run(held_, false);
}

void HtmlTokenizer::End(std::string_view piece) {
  if (held_.empty()) return Run(piece, true);
  held_.append(piece);
  Run(held_, true);
}

void HtmlTokenizer::Run(std::string_view text, bool last) {
  text_ = text;
  last_ = last;
  waiting_ = false;
  size_t at = 0;
  while (at < text_.size() && !waiting_) at = Step(at);
  At(at);
  std::string rest(text_.substr(at));
  start_ += at;
  held_ = std::move(rest);
  text_ = {};
}

// Reads on from `at`; where it got to. With `waiting_`, what follows needs more of the page.
size_t HtmlTokenizer::Step(size_t at) {
  const size_t size = text_.size();
  switch (mode_) {
    case Mode::Comment:
    case Mode::Content: {
      const bool comment = mode_ == Mode::Comment;
      const size_t end = comment ? CommentEnd(text_, at) : EndTagOf(text_, open_, at, last_);
      if (end != kNone) {
        Tell(comment ? HtmlText::Comment : HtmlText::Content, at, end);
        mode_ = Mode::Text;
        return end;
      }
      // The end may be begun in the last few bytes.
      const size_t keep = comment ? 3 : open_.size() + 3;
      const size_t told = last_ ? size : std::max(at, size - std::min(size, keep));
      Tell(comment ? HtmlText::Comment : HtmlText::Content, at, told);
      waiting_ = !last_;
      return told;
    }
    case Mode::Plaintext: Tell(HtmlText::Content, at, size); return size;
    case Mode::Text: break;
  }
  for (size_t open = text_.find('<', at); open != kNone; open = text_.find('<', open + 1)) {
    const size_t next = Markup(open, at);
    if (next != kNoMarkup) return next;
  }
  size_t told = size;
  if (const size_t cut = last_ ? kNone : CutReference(text_.substr(at)); cut != kNone) {
    told = at + cut;
    waiting_ = true;
  }
  Tell(HtmlText::Text, at, told);
  return told;
}

// The markup at `open`, with the text from `text` before it told first: where it ends, or
// kNoMarkup when the "<" starts none.
size_t HtmlTokenizer::Markup(size_t open, size_t text) {
  const size_t size = text_.size();
  if (!last_ && size - open < 6) {
    Tell(HtmlText::Text, text, open);
    waiting_ = true;
    return open;
  }
  const char next = open + 1 < size ? text_[open + 1] : '\0';
  if (text_.compare(open, 4, "<!--") == 0) {
    Tell(HtmlText::Text, text, open);
    // "<!-->" and "<!--->" end where they stand.
    size_t end = text_.compare(open + 4, 1, ">") == 0    ? open + 5
                 : text_.compare(open + 4, 2, "->") == 0 ? open + 6
                                                         : CommentEnd(text_, open + 4);
    if (end == kNone && !last_) {
      Tell(HtmlText::Comment, open, open + 4);
      mode_ = Mode::Comment;
      return open + 4;
    }
    end = end == kNone ? size : end;
    Tell(HtmlText::Comment, open, end);
    return end;
  }
  if (next == '!' || next == '?' || (next == '/' && open + 2 < size && !g_ascii_isalpha(text_[open + 2]))) {
    Tell(HtmlText::Text, text, open);
    // "</>" is dropped; "</3>" and "<!doctype …>" are comments to a browser.
    const size_t close = text_.find('>', open + 1);
    if (close == kNone && !last_ && size - open <= kLongestTag) {
      waiting_ = true;
      return open;
    }
    const size_t end = close == kNone ? size : close + 1;
    if (text_.compare(open, 3, "</>") != 0) Tell(HtmlText::Comment, open, end);
    return end;
  }
  const bool endTag = next == '/';
  const size_t nameStart = open + (endTag ? 2 : 1);
  if (nameStart >= size || !g_ascii_isalpha(text_[nameStart])) return kNoMarkup;
  Tell(HtmlText::Text, text, open);
  return Tag(open, nameStart, endTag);
}

size_t HtmlTokenizer::Tag(size_t open, size_t nameStart, bool endTag) {
  const size_t size = text_.size();
  // One tag's storage serves them all: a page holds millions.
  HtmlTag& tag = tag_;
  tag.endTag = endTag;
  tag.name.clear();
  tag.attributes.clear();
  size_t i = nameStart;
  for (; i < size && !IsBlank(text_[i]) && text_[i] != '/' && text_[i] != '>'; ++i)
    tag.name += g_ascii_tolower(text_[i]);
  while (i < size && text_[i] != '>') {
    if (IsBlank(text_[i]) || text_[i] == '/') {
      ++i;
      continue;
    }
    // A name may start with "=", and holds anything up to a blank, "/", ">" or "=".
    const size_t nameAt = i++;
    while (i < size && !IsBlank(text_[i]) && text_[i] != '/' && text_[i] != '>' && text_[i] != '=') ++i;
    HtmlAttribute attribute;
    attribute.name = text_.substr(nameAt, i - nameAt);
    attribute.valueStart = nameAt;
    size_t after = i;
    while (after < size && IsBlank(text_[after])) ++after;
    if (after < size && text_[after] == '=') {
      i = after + 1;
      while (i < size && IsBlank(text_[i])) ++i;
      size_t valueEnd = i;
      if (i < size && (text_[i] == '"' || text_[i] == '\'')) {
        const size_t close = text_.find(text_[i], i + 1);
        ++i;
        valueEnd = close == kNone ? size : close;
      } else {
        while (valueEnd < size && !IsBlank(text_[valueEnd]) && text_[valueEnd] != '>') ++valueEnd;
      }
      attribute.value = text_.substr(i, valueEnd - i);
      attribute.valueStart = i;
      i = valueEnd < size && (text_[valueEnd] == '"' || text_[valueEnd] == '\'') ? valueEnd + 1 : valueEnd;
    }
    tag.attributes.push_back(attribute);
  }
  if (i >= size && !last_ && size - open <= kLongestTag) {
    waiting_ = true;
    return open;
  }
  tag.start = start_ + open;
  tag.end = start_ + (i < size ? i + 1 : size);
  tag.position = At(open);
  for (HtmlAttribute& attribute : tag.attributes) {
    attribute.position = At(attribute.valueStart);
    attribute.valueStart += start_;
  }
  reader_.Tag(tag);
  const size_t end = tag.end - start_;
  if (endTag || i >= size) return end;
  if (tag.name == "plaintext") mode_ = Mode::Plaintext;
  if (HoldsText(tag.name)) {
    mode_ = Mode::Content;
    open_ = tag.name;
  }
  return end;
}

void HtmlTokenizer::Tell(HtmlText kind, size_t start, size_t end) {
  if (end > start) reader_.Text(kind, text_.substr(start, end - start), start_ + start, At(start));
}

// Where `offset` of the text being read stands; asked in order.
TextPosition HtmlTokenizer::At(size_t offset) {
  const size_t in = start_ + offset;
  if (in > counted_) counter_.Count(text_.substr(counted_ - start_, in - counted_));
  counted_ = std::max(counted_, in);
  return counter_.Now();
}

void ReadHtmlTokens(std::string_view page, HtmlTokenReader& reader) { HtmlTokenizer(reader).End(page); }
