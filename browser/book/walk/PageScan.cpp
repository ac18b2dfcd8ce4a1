#include "PageScan.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "ConditionalComments.h"
#include "HtmlText.h"
#include "HtmlTokens.h"

namespace {

using Use = WrittenReference::Use;

// Of <link>, the kinds the web view fetches.
bool FetchedLink(const std::string& rel) {
  g_autofree char* lower = g_ascii_strdown(rel.c_str(), -1);
  return std::any_of(std::begin(book::kFetchedLinkKinds), std::end(book::kFetchedLinkKinds),
                     [&](std::string_view kind) { return strstr(lower, std::string(kind).c_str()) != nullptr; });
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

bool IsIcon(const std::string& rel) {
  return strcasestr(rel.c_str(), "icon") != nullptr && strcasestr(rel.c_str(), "stylesheet") == nullptr;
}

bool IsBlock(std::string_view name) {
  for (const char* block : {"p",  "div",    "br",   "li",      "tr",         "h1",     "h2",     "h3",     "h4", "h5",
                            "h6", "table",  "ul",   "ol",      "blockquote", "pre",    "hr",     "dd",     "dt", "td",
                            "th", "center", "body", "section", "article",    "header", "footer", "caption"})
    if (name == block) return true;
  return false;
}

// Where `inner` stands in a text when that text starts at `start`.
TextPosition Within(TextPosition start, TextPosition inner) {
  return inner.line == 1 ? TextPosition{start.line, start.column + inner.column - 1}
                         : TextPosition{start.line + inner.line - 1, inner.column};
}

std::string Collapsed(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!g_ascii_isspace(c)) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A style sheet held no longer than this before its references are looked for, cut after a
// rule's end, so that a long page's <style> is read in as little memory as a tag.
constexpr size_t kStyleHeld = 64 << 10;

class Scanner : public HtmlTokenReader {
 public:
  using Found = std::function<void(WrittenReference&&)>;

  // `found` is told each reference, and `facts`: the page's anchors, base and title are kept
  // (and with `words`, its words).
  Scanner(PageScan& scan, Found found, bool facts, bool words)
      : scan_(scan), found_(std::move(found)), facts_(facts), words_(words) {}

  // The tokenizer reads `page` with its conditional comments applied; `kept` tells where.
  void PlaceIn(std::string_view page, const std::vector<KeptText>& kept) {
    if (kept.size() == 1 && kept[0].size == page.size()) return;
    positions_.emplace(page);
    kept_ = &kept;
  }

  void Tag(const HtmlTag& tag) override {
    ContentEnds();
    open_ = tag.endTag ? std::string() : tag.name;
    // What the web view (scripts on) never fetches anything for, nor shows: a <template>'s
    // content (a <noscript>'s and a <textarea>'s are text to the tokenizer), and a closed
    // list's choices are not read as the page's words.
    if (tag.name == "template") unloaded_ = std::max(0, unloaded_ + (tag.endTag ? -1 : 1));
    if (tag.name == "select") unread_ = std::max(0, unread_ + (tag.endTag ? -1 : 1));
    // Within an <object>, any element but its parameters and its own <embed> is the page's
    // fallback for those without the player.
    if (!tag.endTag && !objects_.empty() && tag.name != "param" && tag.name != "embed") objects_.back().fallback = true;
    if (tag.endTag && tag.name == "object") CloseObject();
    if (!tag.endTag && !unloaded_) Element(tag);
    if (!tag.endTag && unloaded_ && tag.name == "object") objects_.push_back({});
    if (IsBlock(tag.name)) AddBreak();
  }

  void Text(HtmlText kind, std::string_view text, size_t start, TextPosition position) override {
    if (kind == HtmlText::Comment || unloaded_) return;
    if (kind == HtmlText::Text) {
      if (!objects_.empty() && text.find_first_not_of(" \t\r\n\f") != std::string_view::npos)
        objects_.back().fallback = true;
      if (!unread_ && words_) AddText(DecodedHtml(text, false));
    } else if (open_ == "style") {
      if (style_.empty()) styleAt_ = Place(start, position);
      style_.append(text);
      LookInStyle(false);
    } else if (open_ == "title") {
      if (facts_ && !titled_ && title_.size() < kStyleHeld) title_.append(text);
    } else if (open_ == "textarea" && words_) {
      AddText(DecodedHtml(text, false));
    } else if (open_ == "xmp" || open_ == "plaintext") {
      AddText(std::string(text));
    }
  }

  // The page's last words end their line, whether or not it closes its body; the <object>s it
  // leaves open at its end are closed there, as a browser closes them.
  void End() {
    ContentEnds();
    while (!objects_.empty()) CloseObject();
    AddBreak();
  }

 private:
  // Where a place the tokenizer tells stands in the page as written.
  TextPosition Place(size_t shown, TextPosition told) {
    if (!kept_) return told;
    while (piece_ + 1 < kept_->size() && (*kept_)[piece_ + 1].shown <= shown) ++piece_;
    const KeptText& piece = (*kept_)[piece_];
    return positions_->At(piece.page + std::min(shown - std::min(shown, piece.shown), piece.size));
  }

  // The references of the style sheet held; all of it at its end, else once it is long, up to
  // its last rule's end.
  void LookInStyle(bool all) {
    if (!all && style_.size() < kStyleHeld) return;
    const size_t cut = all ? style_.size() : style_.find_last_of(";}") + 1;
    if (cut == 0 && !all) return;
    const std::string_view sheet = std::string_view(style_).substr(0, cut);
    if (!unloaded_)
      for (WrittenReference& r : ScanCss(sheet, styleAt_))
        Add(r.use, r.value, {r.line, r.column}, "style", r.styleSheet);
    LineCounter counter;
    counter.Count(sheet);
    styleAt_ = Within(styleAt_, counter.Now());
    style_.erase(0, cut);
  }

  // What an element that holds text held is read once it has all been told.
  void ContentEnds() {
    LookInStyle(true);
    if (open_ == "title" && facts_ && !titled_) {
      scan_.title = Collapsed(DecodedHtml(title_, false));
      titled_ = true;
    }
  }

  void Add(Use use, const std::string& value, TextPosition at, std::string where, bool styleSheet = false,
           bool icon = false, bool namedOnly = false, book::OldPlayer player = book::OldPlayer::None) {
    if (!value.empty() && found_)
      found_({use, value, at.line, at.column, std::move(where), styleSheet, icon, namedOnly, player});
  }

  // An <object> as the book's media script reads it once all of it is read.
  struct OpenObject {
    book::OldPlayer player = book::OldPlayer::None;
    std::string data{};
    TextPosition dataAt{};
    struct Param {
      std::string name;  // in lower case
      std::string value;
      TextPosition at;
    };
    std::vector<Param> params{};
    bool fallback = false;
  };

  // Whether the innermost <object> around is a player, which an <embed> in it goes with.
  bool WithinAPlayer() const { return !objects_.empty() && objects_.back().player != book::OldPlayer::None; }

  // A player's file is the first of its parameters that names one, or its data; an animation
  // with a fallback of the page's own is left to show it.
  void CloseObject() {
    if (objects_.empty()) return;
    const OpenObject object = std::move(objects_.back());
    objects_.pop_back();
    if (object.player == book::OldPlayer::None) return;
    if (object.player == book::OldPlayer::Flash && object.fallback) return;
    auto named = [&](const auto& names) -> const OpenObject::Param* {
      for (const OpenObject::Param& param : object.params)
        if (std::find(std::begin(names), std::end(names), param.name) != std::end(names)) return &param;
      return nullptr;
    };
    const OpenObject::Param* file =
        object.player == book::OldPlayer::Flash ? named(book::kFlashFileParams) : named(book::kPlayerFileParams);
    std::string value = file ? file->value : object.data;
    Add(Use::Media, g_strstrip(value.data()), file ? file->at : object.dataAt, file ? "object param" : "object data",
        false, false, false, object.player);
  }

  // The old engine's players, as the book's media script replaces them; true when the element
  // is one (or goes with one), and its references are told.
  bool Player(const HtmlTag& tag, const std::function<std::string(std::string_view)>& value,
              const std::function<TextPosition(std::string_view)>& at) {
    const std::string& name = tag.name;
    auto lower = [&](std::string_view attribute) {
      g_autofree char* lowered = g_ascii_strdown(value(attribute).c_str(), -1);
      return std::string(lowered);
    };
    if (name == "param" && !objects_.empty()) {
      objects_.back().params.push_back({lower("name"), value("value"), at("value")});
      return false;
    }
    if (name == "embed") {
      if (WithinAPlayer()) return true;
      std::string src = value("src");
      const book::OldPlayer player = book::EmbedPlayer(g_strstrip(src.data()), lower("type"));
      if (player == book::OldPlayer::None) return false;
      Add(Use::Media, src, at("src"), "embed src", false, false, false, player);
      return true;
    }
    if (name != "object") return false;
    objects_.push_back({book::ObjectPlayer(value("classid"), lower("type"), value("data")), value("data"), at("data")});
    return objects_.back().player != book::OldPlayer::None;
  }

  void Element(const HtmlTag& tag) {
    // Each attribute's place, asked in the order they stand.
    std::vector<TextPosition>& places = places_;
    places.clear();
    for (const HtmlAttribute& attribute : tag.attributes)
      places.push_back(Place(attribute.valueStart, attribute.position));
    auto placeOf = [&](const HtmlAttribute* attribute) { return places[attribute - tag.attributes.data()]; };
    auto value = [&](std::string_view name) {
      const HtmlAttribute* attribute = tag.Find(name);
      return attribute ? DecodedHtml(attribute->value, true) : std::string();
    };
    const std::string& name = tag.name;
    const bool player = Player(tag, value, [&](std::string_view attribute) {
      const HtmlAttribute* found = tag.Find(attribute);
      return found ? placeOf(found) : TextPosition{};
    });
    for (const book::ReferenceAttribute& a : book::kReferenceAttributes) {
      const HtmlAttribute* attribute = tag.Find(a.attribute);
      if (player && a.use == Use::Media) continue;
      if (!found_ || a.use == Use::ScriptOnly || !(a.element == "*" || a.element == name) || !attribute) continue;
      const std::string where = name + " " + std::string(a.attribute);
      const std::string rel = a.element == "link" ? value("rel") : std::string();
      std::string written = DecodedHtml(attribute->value, true);
      if (a.element == "link" && !FetchedLink(rel)) {
        Add(a.use, g_strstrip(written.data()), placeOf(attribute), where, false, false, true);
        continue;
      }
      if (a.candidates) {
        for (const std::string& url : SrcsetUrls(written)) Add(a.use, url, placeOf(attribute), where);
      } else {
        Add(a.use, g_strstrip(written.data()), placeOf(attribute), where,
            strcasestr(rel.c_str(), "stylesheet") != nullptr, IsIcon(rel));
      }
    }
    if (facts_ && tag.Find("id")) scan_.anchors.push_back(value("id"));
    if (facts_ && name == "a" && tag.Find("name")) scan_.anchors.push_back(value("name"));
    if (name == "base" && scan_.base.empty()) scan_.base = g_strstrip(value("href").data());
    if (const HtmlAttribute* content = tag.Find("content");
        content && name == "meta" && g_ascii_strcasecmp(value("http-equiv").c_str(), "refresh") == 0)
      Add(Use::Link, RefreshUrl(DecodedHtml(content->value, true)), placeOf(content), "meta refresh");
    if (const HtmlAttribute* style = tag.Find("style"); style && found_)
      for (WrittenReference& r : ScanCss(DecodedHtml(style->value, true), placeOf(style)))
        Add(r.use, r.value, {r.line, r.column}, name + " style");
  }

  void AddText(const std::string& content) {
    if (!words_) return;
    for (char c : content) {
      if (g_ascii_isspace(c)) {
        if (!scan_.text.empty() && scan_.text.back() != ' ' && scan_.text.back() != '\n') scan_.text += ' ';
      } else {
        scan_.text += c;
      }
    }
  }

  // A block starts a line of its own as well as ending one, so that no words run into it.
  void AddBreak() {
    while (!scan_.text.empty() && scan_.text.back() == ' ') scan_.text.pop_back();
    if (!scan_.text.empty() && scan_.text.back() != '\n') scan_.text += '\n';
  }

  PageScan& scan_;
  Found found_;
  bool facts_, words_;
  std::optional<TextPositions> positions_;
  std::vector<TextPosition> places_;  // of the attributes of the tag being read
  const std::vector<KeptText>* kept_ = nullptr;
  size_t piece_ = 0;
  std::string open_;  // the element whose content the tokenizer tells next
  int unloaded_ = 0;  // how deep within what is never loaded
  std::vector<OpenObject> objects_;  // the <object>s open, the innermost last
  int unread_ = 0;                   // how deep within a closed list
  std::string style_;                // the start of a style sheet whose references are not looked for yet
  TextPosition styleAt_;
  std::string title_;
  bool titled_ = false;
};

}  // namespace

PageScan ScanHtml(std::string_view bytes, const std::string& encoding) {
  PageScan scan;
  const std::string page = AsUtf8(bytes, encoding);
  std::vector<KeptText> kept;
  const std::string shown = ApplyConditionalComments(page, &kept);
  Scanner scanner(
      scan, [&](WrittenReference&& r) { scan.references.push_back(std::move(r)); }, true, true);
  scanner.PlaceIn(page, kept);
  ReadHtmlTokens(shown, scanner);
  scanner.End();
  return scan;
}

struct PageStream::Reading {
  Reading(const std::string& encoding, PageScan& scan, Scanner::Found found, bool words)
      : utf8(encoding), scanner(scan, found, !found, words), tokenizer(scanner) {}
  Utf8Reader utf8;
  Scanner scanner;
  HtmlTokenizer tokenizer;
};

PageStream::PageStream(const std::string& encoding, bool words, std::function<void(WrittenReference&&)> found)
    : reading_(std::make_unique<Reading>(encoding, scan_, std::move(found), words)) {}

PageStream::~PageStream() = default;

void PageStream::Read(std::string_view bytes) { reading_->tokenizer.Read(reading_->utf8.Read(bytes, false)); }

PageScan PageStream::End() {
  reading_->tokenizer.End(reading_->utf8.Read({}, true));
  reading_->scanner.End();
  return std::move(scan_);
}

std::vector<WrittenReference> ScanCss(std::string_view text, TextPosition start) {
  std::vector<WrittenReference> found;
  TextPositions positions(text);
  for (const book::CssReference& css : book::FindCssReferences(text)) {
    std::string value(text.substr(css.start, css.end - css.start));
    const TextPosition at = Within(start, positions.At(css.start));
    found.push_back(
        {Use::Resource, g_strstrip(value.data()), at.line, at.column, css.import ? "@import" : "url()", css.import});
  }
  return found;
}
