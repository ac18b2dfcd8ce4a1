#pragma once
// The watch over the web process behind the view: a page whose script never yields, or whose
// process dies, must never hold the reader. The view's own notice of a hung process comes
// only when a press of the reader's goes unanswered; the watch also asks the page itself a
// moment after each press, for a page that hangs while the pointer moves.

#include <webkit/webkit.h>

#include <functional>

// How the page's web process came to its end.
enum class PageEnd {
  Hung,       // it stopped answering, and the watch ended it
  EndedByUs,  // the engine ended it (EndPage)
  Crashed,    // it died of itself, or for the memory it took
};

class PageWatch {
 public:
  // Watches `view` until destroyed. `ended` hears every end of its web process, once the view
  // is free for another page. `readerAsked` tells whether the page waits for the reader (a
  // dialog of its is open), which is no hang.
  PageWatch(WebKitWebView* view, std::function<void(PageEnd)> ended, std::function<bool()> readerAsked);
  ~PageWatch();
  PageWatch(const PageWatch&) = delete;
  PageWatch& operator=(const PageWatch&) = delete;

  // The page has turned to the reader and answers nothing until the reader does.
  void PageAsksTheReader();
  // Ends the web process for the engine's own reasons.
  void EndPage();

 private:
  static void OnPressed(GtkGestureClick* gesture, int presses, double x, double y, PageWatch* self);
  // Asks the page for an answer that a page whose script never yields cannot give.
  static gboolean OnTimeToAsk(gpointer self);
  static void OnAnswered(GObject* view, GAsyncResult* result, gpointer self);
  static gboolean OnNoAnswer(gpointer self);
  static void OnResponsivenessChanged(WebKitWebView* view, GParamSpec*, PageWatch* self);
  static void OnTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, PageWatch* self);
  void CheckThePageAnswers();
  void EndAnswerCheck();
  void EndForHanging();

  WebKitWebView* view_;
  std::function<void(PageEnd)> ended_;
  std::function<bool()> readerAsked_;
  GtkEventController* presses_;          // owned by the view
  GCancellable* answerCheck_ = nullptr;  // a question to the page, not yet answered
  guint askTimer_ = 0;                   // a press asks the page a moment later
  guint noAnswerTimer_ = 0;              // when the page is taken for hung
  bool gaveLoadingTime_ = false;         // the page was still loading when its time was up
  bool endedByUs_ = false;               // the process being ended is ended by EndPage
};
