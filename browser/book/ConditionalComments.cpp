#include "ConditionalComments.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr double kEngineVersion = 7;

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  return at <= text.size() && text.size() - at >= prefix.size() &&
         g_ascii_strncasecmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

// A recursive reading of one condition; nothing where it is not well formed.
class Condition {
 public:
  explicit Condition(std::string_view text) : text_(text) {}

  std::optional<bool> Read() {
    std::optional<bool> value = Either();
    Blanks();
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  std::optional<bool> Either() {
    std::optional<bool> value = Both();
    while (value && Take('|')) {
      std::optional<bool> other = Both();
      if (!other) return std::nullopt;
      value = *value || *other;
    }
    return value;
  }

  std::optional<bool> Both() {
    std::optional<bool> value = Single();
    while (value && Take('&')) {
      std::optional<bool> other = Single();
      if (!other) return std::nullopt;
      value = *value && *other;
    }
    return value;
  }

  std::optional<bool> Single() {
    if (Take('!')) {
      std::optional<bool> value = Single();
      return value ? std::optional<bool>(!*value) : std::nullopt;
    }
    if (Take('(')) {
      std::optional<bool> value = Either();
      return value && Take(')') ? value : std::nullopt;
    }
    return Comparison();
  }

  // [lt|lte|gt|gte] feature [version], or true, or false.
  std::optional<bool> Comparison() {
    std::string word = Word();
    std::string op;
    if (word == "lt" || word == "lte" || word == "gt" || word == "gte") {
      op = word;
      word = Word();
    }
    if (word.empty()) return std::nullopt;
    if (op.empty() && (word == "true" || word == "false")) return word == "true";
    std::optional<double> version = Version();
    if (word != "ie") return false;  // Office, VML, Windows editions: none of them here
    if (!version) return op.empty();
    if (op == "lt") return kEngineVersion < *version;
    if (op == "lte") return kEngineVersion <= *version;
    if (op == "gt") return kEngineVersion > *version;
    if (op == "gte") return kEngineVersion >= *version;
    return kEngineVersion == *version;
  }

  void Blanks() {
    while (at_ < text_.size() && g_ascii_isspace(text_[at_])) ++at_;
  }

  bool Take(char c) {
    Blanks();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  std::string Word() {
    Blanks();
    std::string word;
    while (at_ < text_.size() && g_ascii_isalpha(text_[at_])) word += g_ascii_tolower(text_[at_++]);
    return word;
  }

  std::optional<double> Version() {
    Blanks();
    size_t start = at_;
    while (at_ < text_.size() && (g_ascii_isdigit(text_[at_]) || text_[at_] == '.')) ++at_;
    if (at_ == start) return std::nullopt;
    return g_ascii_strtod(std::string(text_.substr(start, at_ - start)).c_str(), nullptr);
  }

  std::string_view text_;
  size_t at_ = 0;
};

// A conditional marker as it stands in the page: where it starts and ends, and for an opening
// its condition and the opening it is closed by.
struct Marker {
  size_t start = 0;
  size_t end = 0;
  bool opening = false;
  std::string_view condition;
  size_t closedBy = 0;  // the index of its closing marker; 0 while it has none
};

// The opening marker at `at`: "<!--[if …]>" (maybe followed by "<!-->", which makes it a
// comment of its own for other engines) or "<![if …]>". "<!--[if …]-->", as later word
// processors wrote it around a list's bullet, is a comment of its own to the old engine, so it
// opens nothing.
std::optional<Marker> Opening(std::string_view page, size_t at) {
  size_t ifAt = StartsWithNoCase(page, at, "<!--[if") ? at + 4 : StartsWithNoCase(page, at, "<![if") ? at + 2 : 0;
  if (!ifAt || ifAt + 4 > page.size() || !g_ascii_isspace(page[ifAt + 3])) return std::nullopt;
  size_t close = page.find_first_of("]<>", ifAt + 4);
  if (close == std::string_view::npos || page[close] != ']' || page.compare(close, 2, "]>") != 0) return std::nullopt;
  Marker marker;
  marker.start = at;
  marker.end = close + 2;
  marker.opening = true;
  marker.condition = page.substr(ifAt + 4, close - ifAt - 4);
  if (page.compare(marker.end, 5, "<!-->") == 0) marker.end += 5;
  return marker;
}

// The closing marker at `at`: "<![endif]-->", "<!--<![endif]-->" or "<![endif]>".
std::optional<Marker> Closing(std::string_view page, size_t at, size_t previousEnd) {
  if (!StartsWithNoCase(page, at, "<![endif]")) return std::nullopt;
  Marker marker;
  marker.start = at;
  marker.end = at + 9;
  if (at >= previousEnd + 4 && page.compare(at - 4, 4, "<!--") == 0) marker.start = at - 4;
  if (page.compare(marker.end, 3, "-->") == 0)
    marker.end += 3;
  else if (page.compare(marker.end, 1, ">") == 0)
    marker.end += 1;
  return marker;
}

// Every marker of the page in order, each opening paired with the closing that ends it as the
// old engine nested them: a word processor's picture holds its text box's own blocks inside
// its outer one, and the outer one ends only at its own closing. An opening never closed, and
// a closing that closes nothing, are left as they stand.
std::vector<Marker> Markers(std::string_view page) {
  std::vector<Marker> markers{Marker{}};  // index 0 stands for "none"
  std::vector<size_t> open;
  for (size_t at = page.find("<!"); at != std::string_view::npos; at = page.find("<!", at + 1)) {
    std::optional<Marker> marker = Opening(page, at);
    if (!marker) marker = Closing(page, at, markers.back().end);
    if (!marker) continue;
    if (marker->opening) {
      open.push_back(markers.size());
    } else if (!open.empty()) {
      markers[open.back()].closedBy = markers.size();
      open.pop_back();
    } else {
      marker.reset();
    }
    if (marker) {
      markers.push_back(*marker);
      at = marker->end - 1;
    }
  }
  return markers;
}

}  // namespace

bool ConditionHolds(std::string_view condition) { return Condition(condition).Read().value_or(false); }

std::string ApplyConditionalComments(std::string_view page, std::vector<KeptText>* kept) {
  const std::vector<Marker> markers = Markers(page);
  std::string out;
  size_t copied = 0;
  auto keep = [&](size_t end) {
    if (kept && end > copied) kept->push_back({out.size(), copied, end - copied});
    out.append(page, copied, end - copied);
  };
  auto drop = [&](size_t end) {
    if (kept) out.append(std::count(page.begin() + copied, page.begin() + end, '\n'), '\n');
    copied = end;
  };
  for (size_t i = 1; i < markers.size(); ++i) {
    const Marker& marker = markers[i];
    if (marker.opening && !marker.closedBy) continue;
    keep(marker.start);
    copied = marker.start;
    if (marker.opening && !ConditionHolds(marker.condition)) i = marker.closedBy;
    drop(markers[i].end);
  }
  keep(page.size());
  return out;
}
