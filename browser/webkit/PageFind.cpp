/*
 * Finds a query in the text of the page shown and has the page's script highlight the matches.
 * Search asks the script for the text once, and OnText folds it when it arrives; later searches go
 * straight to Run until PageChanged drops the text. Run turns matches in the folded text into
 * UTF-16 offsets and picks the current one, and Step moves along that list. Both end in Show,
 * which sends the script a window of the matches and reports the count.
 */
#include "PageFind.h"

#include <algorithm>
#include <optional>

#include "FoldedMatches.h"
#include "PageScripts.h"

namespace {

void Evaluate(WebKitWebView* view, const std::string& script, GCancellable* cancellable = nullptr,
              GAsyncReadyCallback done = nullptr, gpointer data = nullptr) {
  // Runs in the world FindInPage.js was added to, since kitobFind is not defined in the page's
  // own.
  webkit_web_view_evaluate_javascript(view, script.data(), gssize(script.size()), kFindWorld, nullptr, cancellable,
                                      done, data);
}

}  // namespace

PageFind::PageFind(WebKitWebView* view, std::function<void(int, int)> counted)
    : view_(view), counted_(std::move(counted)) {}

PageFind::~PageFind() {
  if (reading_) {
    g_cancellable_cancel(reading_);
    g_object_unref(reading_);
  }
}

void PageFind::PageChanged() {
  if (reading_) {
    g_cancellable_cancel(reading_);
    g_clear_object(&reading_);
  }
  // While this stays true Search uses the stored text, so this must be called before the new page
  // is searched.
  haveText_ = false;
  folded_.clear();
  pieces_.clear();
  matches_.clear();
  current_ = -1;
}

void PageFind::Search(const std::string& query, From from) {
  query_ = query;
  from_ = from;
  if (haveText_) return Run();
  // The query and position saved above replace the earlier ones, so only the latest search runs.
  if (reading_) return;  // the search runs when the text comes
  reading_ = g_cancellable_new();
  Evaluate(view_, "kitobFind.text()", reading_, OnText, this);
}

void PageFind::OnText(GObject* view, GAsyncResult* result, gpointer data) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  // After a cancel the object may be destroyed, or reading_ may belong to a newer read, so data is
  // not touched before this check.
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  auto* self = static_cast<PageFind*>(data);
  g_clear_object(&self->reading_);
  // A page with no text to read (ours while it loads, or one that stopped answering) has
  // nothing to find.
  g_autofree char* text = value && jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
  self->Fold(text ? text : "");
  self->haveText_ = true;
  self->Run();
}

void PageFind::Fold(const std::string& text) {
  folded_.clear();
  pieces_.clear();
  folding_.Fold(text, folded_, &pieces_);
  // The script counts in UTF-16 units: each piece's text measured so.
  utf16Begin_.resize(pieces_.size());
  utf16End_.resize(pieces_.size());
  std::size_t at = 0, units = 0;
  auto advance = [&](std::size_t to) {
    for (; at < to; ++at) {
      const auto byte = static_cast<unsigned char>(text[at]);
      // Continuation bytes add nothing; a four-byte character is a surrogate pair. So é (C3 A9)
      // counts 1 and an emoji (F0 and three more) counts 2.
      if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
  };
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    advance(pieces_[i].original);
    utf16Begin_[i] = units;
    advance(pieces_[i].originalEnd);
    utf16End_[i] = units;
  }
}

void PageFind::Run() {
  // Taken before the list is cleared, because current_ indexes the old matches.
  const std::optional<std::size_t> at =
      current_ < 0 ? std::nullopt : std::optional(matches_[std::size_t(current_)].begin);
  matches_.clear();
  for (const FoldedMatch& match : MatchesOf(folded_, folding_.QueryForms(query_))) {
    // The pieces the match's first and last bytes came from.
    auto first = std::partition_point(pieces_.begin(), pieces_.end(),
                                      [&](const FoldedPiece& p) { return p.foldedEnd <= match.first; });
    // With pieces folded to [0,1), [1,3) and [3,4), the match [1,3) gives first = 1 and last = 2,
    // one past its final piece.
    auto last =
        std::partition_point(first, pieces_.end(), [&](const FoldedPiece& p) { return p.folded < match.second; });
    if (first == pieces_.end() || last == first) continue;
    matches_.push_back(
        {utf16Begin_[std::size_t(first - pieces_.begin())], utf16End_[std::size_t(last - 1 - pieces_.begin())]});
  }
  current_ = matches_.empty() ? -1 : from_ == From::Last ? Count() - 1 : 0;
  if (from_ == From::Current && at) {
    auto still = std::ranges::find(matches_, *at, &Match::begin);
    if (still != matches_.end()) current_ = int(still - matches_.begin());
  }
  Show();
}

bool PageFind::Step(int by) {
  const int next = current_ + by;
  if (matches_.empty() || next < 0 || next >= Count()) return false;
  current_ = next;
  Show();
  return true;
}

// The matches and current_ stay, so a later Step highlights them again.
void PageFind::Clear() { Evaluate(view_, "kitobFind.clear()"); }

void PageFind::Show() {
  // The matches around the reader's, so that those in sight are always among them.
  const std::size_t count = matches_.size();
  const std::size_t at = current_ < 0 ? 0 : std::size_t(current_);
  // The inner min keeps the unsigned subtraction from going below zero. Of 5000 matches, at 3000
  // sends 2000 to 3999 with the current at 1000; at 4500 sends 3000 to 4999 with it at 1500.
  const std::size_t from = count <= kMostShown ? 0 : std::min(count - kMostShown, at - std::min(at, kMostShown / 2));
  const std::size_t to = std::min(count, from + kMostShown);
  std::string script = "kitobFind.show([";
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) script += ',';
    script += std::to_string(matches_[i].begin) + ',' + std::to_string(matches_[i].end);
  }
  script += "]," + std::to_string(current_ < 0 ? -1 : long(at - from)) + ")";
  Evaluate(view_, script);
  counted_(current_, Count());
}
