#pragma once
#include <webkit/webkit.h>

#include <functional>
#include <memory>
#include <string>

#include "BookSearch.h"
#include "BookServer.h"
#include "FindBar.h"
#include "MediaListener.h"
#include "PageFind.h"
#include "PagePolicy.h"
#include "PageWatch.h"
#include "ScriptDialog.h"
#include "TWebBrowser.h"

namespace browser {

// The component's engine: the one owner of the book's web view (see BookWebView.h), whose
// signals are all connected in its constructor (the hung page's by the PageWatch it makes
// there). Whatever a page does, the reader is never held: a page that hangs or whose web
// process dies is replaced by a page of ours (PageWatch), dialogs never block the toolbar,
// links and downloads never leave the book (PagePolicy, whose decisions are carried out
// here).
class WebKitEngine : public WebEngine {
 public:
  explicit WebKitEngine(EngineEvents events);
  ~WebKitEngine() override;

  void Navigate(const std::string& path) override;
  void OpenAhead(const std::string& path) override;
  // For a local page: its file name, as on disk. For a page of ours that stands in for one
  // that could not be shown: that page's title. For any other page: its whole URI.
  std::u16string LocationName() const override;
  // The view with the find bar laid over it.
  vcl::NativeWidget* Widget() override { return reinterpret_cast<vcl::NativeWidget*>(shown_); }
  // The web view itself, for the engine's own tests on screen and the benchmark.
  WebKitWebView* View() const { return view_; }

  void OpenFind() override;
  void FindStep(int by) override;
  bool CloseFind() override;
  void Zoom(int by) override;
  void Print() override;
  void GoBack() override;
  void GoForward() override;
  void EnterPage(bool atStart) override;

 private:
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, WebKitEngine* self);
  static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, const char* uri, GError* error,
                               WebKitEngine* self);
  static void OnUriChanged(WebKitWebView* view, GParamSpec*, WebKitEngine* self);
  static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 WebKitEngine* self);
  static GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, WebKitEngine* self);
  static gboolean OnScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog, WebKitEngine* self);
  static void OnDownloadStarted(WebKitNetworkSession* session, WebKitDownload* download, WebKitEngine* self);
  static void OnPageKey(WebKitUserContentManager* manager, JSCValue* pressed, WebKitEngine* self);
  void FindOnPage(const std::string& query);
  // A key in the find bar, answered as the reader's keys are anywhere; false for the bar's.
  bool AnswerBarKey(guint key, guint code, GdkModifierType state, bool inField);
  // Enter in the find bar: the next match, or the whole book's when the page has none.
  void FindOnEnter(int by);
  // The results page of the whole book's search for the find bar's query.
  void FindInBook();
  void ShowBookResults(const std::string& query, const BookText& text);
  // Opens the book's next page (or, `by` < 0, the one before) that has a match, in book order
  // and around; false when no other page has one.
  bool OpenPageWithMatch(const BookText& text, const std::string& query, int by);
  static gboolean OnWheel(GtkEventControllerScroll* wheel, double dx, double dy, WebKitEngine* self);
  static gboolean OnPagePrint(WebKitWebView* view, WebKitPrintOperation* printing, WebKitEngine* self);
  static void OnPageClosedWindow(WebKitUserContentManager* manager, JSCValue* message, WebKitEngine* self);
  // The page's web process has ended; the view is free for another page.
  void OnPageEnded(PageEnd end);

  // What a page asks for, decided by PagePolicy and carried out here.
  gboolean DecideOnMove(WebKitPolicyDecision* decision, bool newWindow);
  Navigation MoveOf(WebKitNavigationAction* action, bool newWindow) const;
  gboolean DecideOnReply(WebKitResponsePolicyDecision* decision);
  // Ignores what the view was asked for unless `decision` allows it; true when ignored.
  gboolean Carry(WebKitPolicyDecision* asked, const PageDecision& decision);
  void CarryOut(const PageDecision& decision);
  // Decides by `decide` on the book file at `uri` that a page offers, once the server has
  // found it.
  void DecideOnOffered(PageDecision (*decide)(const OfferedFile&), const std::string& uri);
  // Decides on `file` by `decide`, once it is known whether it is a program when that matters.
  void DecideOnFile(PageDecision (*decide)(const OfferedFile&), OfferedFile file);
  // Whatever is being looked at for the page shown is dropped.
  void StopLooking();
  // Opens `file` with the desktop's program; our page standing for `uri` says when none starts.
  void Start(const std::string& file, const std::string& uri);
  // Shows one of our own pages in place of the page at `uri`; `name` is what LocationName says
  // of it while it is shown, by default the name of every page that stands in for another.
  void ShowOwnPage(const std::string& html, const std::string& uri, const std::string& name = {});
  // The name of the page at `uri` for our pages: a book file's path, or the address.
  std::string Shown(const std::string& uri) const;
  void Load(const std::string& uri);
  // Loads the local file at `path` once the server has found its address, first letting the
  // book's pages read its folder when asked; our page says so when the medium does not answer.
  void LoadFile(const std::string& path, bool grantItsFolder);
  void StopFinding();
  // Finds the book that `path` lies in, for the whole book's search.
  void FindTheBookToSearch(const std::string& path);
  static gboolean OnMediumSilent(gpointer self);
  // The reader has asked for another page; the one shown is being left.
  void Leave();
  void NoteLinkFollowed(const std::string& uri);
  bool Leaving() const;
  // A dialog of the page being left.
  gboolean AnswerUnseen();

  EngineEvents events_;
  BookServer server_;    // outlives the view, whose requests it answers
  MediaListener media_;  // the same, for the view's player
  WebKitWebView* view_;
  std::unique_ptr<ScriptDialog> dialog_;  // the page's open dialog, if any
  std::string shownUri_;                 // the URI of the page shown now, known once its load is committed
  std::string requestedUri_;             // a load asked for and not yet committed
  std::string ownPageUri_;               // the base URI of a page of ours about to load
  std::string ownPageName_;              // and its name
  bool shownIsOwnPage_ = false;          // the page shown is one of ours, standing in for another
  std::string shownOwnName_;             // the name of the page of ours shown now
  std::string offerToShow_;              // the book file a page of ours about to load offers to open
  std::string offered_;                  // the same, for the page of ours shown now
  GCancellable* launches_;               // programs being started for the reader
  GCancellable* looking_ = nullptr;      // a book file's type, being looked at
  GCancellable* finding_ = nullptr;      // a local file's address, being found
  GCancellable* findingAhead_ = nullptr;  // the address of an archive to open ahead, being found
  std::string openedAhead_;               // the last path opened ahead: asked again, nothing is done
  guint findingTimer_ = 0;               // how long the reader waits for it
  std::string findingFile_;
  bool readerAskedElsewhere_ = false;    // a page asked for through Navigate, not yet committed
  bool findingBook_ = false;             // the book to search, being found
  bool dialogsStopped_ = false;          // the reader wants no more dialogs from this page
  bool leaving_ = false;                 // another page is asked for and not yet committed
  int dialogsWhileLeaving_ = 0;
  std::string followedLink_;  // a link the reader clicked, whose load has not started
  gint64 linkFollowedAt_ = 0;
  std::unique_ptr<PageWatch> watch_;  // ends a hung page's web process; gone before the view
  FindBar findBar_;
  PageFind pageFind_;
  GtkWidget* shown_;           // the view, and the find bar over it
  std::unique_ptr<BookSearch> bookSearch_;  // the book of the first page opened
  bool landOnLast_ = false;                 // the page being opened is entered at its last match
  bool shownAtLast_ = false;                // and so is the page shown, at its first search
  int zoomStep_ = 4;           // in Zoom's steps; the page's own size
  gint64 pressedAt_ = 0;       // the reader's last press on the page
  int printsForThePress_ = 0;  // what a page's print() may still open for it
};

}  // namespace browser
