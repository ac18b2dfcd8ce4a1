#pragma once
// The find bar's search of the page shown. The page's script (scripts/FindInPage.js) reads the
// page's text once for each page; here it is folded as the whole book's is (SearchFolding), so
// the page and the book find the same, and each query is a scan of that folded text. The
// matches go back to the script as offsets into the text it read, to be highlighted.
//
// What crosses to the page is bounded: its text once (page-sized), and for each search the
// matches around the one the reader is at, never more than kMostShown of them, however many
// the page has; the count is the page's whole count all the same.

#include <webkit/webkit.h>

#include <functional>
#include <string>
#include <vector>

#include "SearchFolding.h"

class PageFind {
 public:
  // `counted(current, total)` after every search and step; `current` from 0, -1 for none.
  PageFind(WebKitWebView* view, std::function<void(int current, int total)> counted);
  ~PageFind();

  // Where a search puts the reader: at the match he is at, while the query still matches
  // there (a letter more, typed or late from the page, narrows the search, it does not start
  // it again), or else at the page's first match; or at its first, or its last.
  enum class From { Current, First, Last };
  // Looks for `query` on the page.
  void Search(const std::string& query, From from = From::Current);
  // Moves `by` matches on; false, with nothing changed, when there is no match that way.
  bool Step(int by);
  // The highlights taken off; the query is kept for the next search.
  void Clear();
  // Another page is shown: its text is read at the next search.
  void PageChanged();
  int Count() const { return static_cast<int>(matches_.size()); }

  static constexpr std::size_t kMostShown = 2000;

 private:
  struct Match {
    std::size_t begin, end;  // in UTF-16 units of the page's text, as the script counts
  };
  static void OnText(GObject* view, GAsyncResult* result, gpointer data);
  void Fold(const std::string& text);
  void Run();
  void Show();

  WebKitWebView* view_;
  std::function<void(int, int)> counted_;
  SearchFolding folding_;
  std::string query_;
  From from_ = From::First;
  bool haveText_ = false;
  GCancellable* reading_ = nullptr;
  std::string folded_;
  std::vector<FoldedPiece> pieces_;
  std::vector<std::size_t> utf16Begin_, utf16End_;  // of each piece's text
  std::vector<Match> matches_;
  int current_ = -1;
};
