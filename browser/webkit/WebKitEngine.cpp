#include "WebKitEngine.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "ArchivesAhead.h"
#include "BookLayout.h"
#include "BookPages.h"
#include "BookScheme.h"
#include "BookWebView.h"
#include "BookWorkers.h"
#include "DesktopLaunch.h"
#include "Exception.h"
#include "FilePath.h"
#include "ForeignWindows.h"
#include "KeyNames.h"
#include "OwnPages.h"
#include "PagePolicy.h"
#include "PagePopups.h"
#include "PageScripts.h"
#include "PageWatch.h"
#include "ReadableTooltip.h"
#include "Reasons.h"
#include "Strings.h"
#include "ViewOverlay.h"

namespace browser {

namespace {

// A page that raises this many dialogs after the reader asked for another page is one that
// would keep him: a page going about its own business raises one at most.
constexpr int kDialogsWhileLeaving = 2;
constexpr gint64 kLinkLeavesFor = 2 * G_USEC_PER_SEC;

// WebKit destroys its print dialog once it has closed, and a GTK 4 window closed by Escape or
// by the window manager destroys itself first; hidden instead, it is there to be destroyed.
void HidePrintDialogsOnClose(GListModel* windows, guint position, guint, guint added, gpointer) {
  const GType printDialog = g_type_from_name("GtkPrintUnixDialog");
  for (guint i = position; i < position + added; ++i) {
    g_autoptr(GObject) window = G_OBJECT(g_list_model_get_item(windows, i));
    if (printDialog && g_type_is_a(G_OBJECT_TYPE(window), printDialog))
      gtk_window_set_hide_on_close(GTK_WINDOW(window), TRUE);
  }
}

}  // namespace

WebKitEngine::WebKitEngine(EngineEvents events)
    : events_(std::move(events)),
      media_(server_),
      view_(NewBookWebView(server_, media_)),
      launches_(g_cancellable_new()),
      findBar_({[this](const std::string& query) { FindOnPage(query); }, [this](int by) { FindStep(by); },
                [this](int by) { FindOnEnter(by); }, [this] { FindInBook(); }, [this] { CloseFind(); },
                [this](guint key, guint code, GdkModifierType state, bool inField) {
                  return AnswerBarKey(key, code, state, inField);
                }}),
      pageFind_(view_, [this](int current, int total) { findBar_.ShowCount(current, total); }),
      shown_(NewViewOverlay(GTK_WIDGET(view_), findBar_.Widget())) {
  g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(view_, "notify::uri", G_CALLBACK(OnUriChanged), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(view_, "create", G_CALLBACK(OnCreate), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(OnScriptDialog), this);
  RefuseForeignWindows(view_);
  KeepTooltipsReadable(GTK_WIDGET(view_));
  KeepPagePopupsInBounds(view_);
  OpenArchivesAhead(view_, server_);
  g_signal_connect(view_, "print", G_CALLBACK(OnPagePrint), this);
  g_signal_connect(gtk_window_get_toplevels(), "items-changed", G_CALLBACK(HidePrintDialogsOnClose), this);
  // The reader's presses, seen before the page's, so a page's print() is known to be his.
  GtkGesture* presses = gtk_gesture_click_new();
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(presses), 0);
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(presses), GTK_PHASE_CAPTURE);
  g_signal_connect_swapped(presses, "pressed", G_CALLBACK(+[](WebKitEngine* self) {
                             self->pressedAt_ = g_get_monotonic_time();
                             self->printsForThePress_ = 1;
                           }),
                           this);
  gtk_widget_add_controller(GTK_WIDGET(view_), GTK_EVENT_CONTROLLER(presses));
  // Ctrl and the wheel zoom the page, before the page scrolls.
  GtkEventController* wheel = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL);
  gtk_event_controller_set_propagation_phase(wheel, GTK_PHASE_CAPTURE);
  g_signal_connect(wheel, "scroll", G_CALLBACK(OnWheel), this);
  gtk_widget_add_controller(GTK_WIDGET(view_), wheel);
  g_signal_connect(webkit_web_view_get_network_session(view_), "download-started", G_CALLBACK(OnDownloadStarted),
                   this);
  g_signal_connect(webkit_web_view_get_user_content_manager(view_),
                   (std::string("script-message-received::") + kPageKeysHandler).c_str(), G_CALLBACK(OnPageKey), this);
  g_signal_connect(webkit_web_view_get_user_content_manager(view_),
                   (std::string("script-message-received::") + kWindowCloseHandler).c_str(),
                   G_CALLBACK(OnPageClosedWindow), this);
  watch_ = std::make_unique<PageWatch>(
      view_, [this](PageEnd end) { OnPageEnded(end); }, [this] { return dialog_ && dialog_->IsOpen(); });
}

WebKitEngine::~WebKitEngine() {
  StopFinding();
  if (findingAhead_) g_cancellable_cancel(findingAhead_);
  g_clear_object(&findingAhead_);
  StopLooking();
  g_cancellable_cancel(launches_);
  g_object_unref(launches_);
  watch_.reset();
  dialog_.reset();
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_network_session(view_), this);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view_), this);
  g_signal_handlers_disconnect_by_data(view_, this);
  g_signal_handlers_disconnect_by_data(gtk_window_get_toplevels(), this);
  // A page whose script never returns keeps its web process from hearing that the view is
  // gone, and it would outlive the program.
  webkit_web_view_terminate_web_process(view_);
  // The window's control holds it on, and the view and the bar in it, until it lets it go.
  g_object_unref(shown_);
  g_object_unref(view_);
}

void WebKitEngine::OpenFind() {
  findBar_.Open();
  // The reader's search starts with the bar: the book is read while the word is typed.
  if (bookSearch_) bookSearch_->WhenReady([](const BookText&) {});
}

bool WebKitEngine::AnswerBarKey(guint key, guint code, GdkModifierType state, bool inField) {
  std::optional<vcl::TKeyPress> press = vcl::gtk::KeyPressOf(gtk_widget_get_display(shown_), key, code, state);
  if (!press || !events_.keyLetThrough) return false;
  press->InTextField = inField;
  return events_.keyLetThrough(*press);
}

void WebKitEngine::Zoom(int by) {
  // A browser's steps, from half the page's size to three times it.
  static constexpr double kLevels[] = {0.5, 0.67, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
  static constexpr int kOwnSize = 4;
  const int last = int(std::size(kLevels)) - 1;
  zoomStep_ = by == 0 ? kOwnSize : std::clamp(zoomStep_ + by, 0, last);
  webkit_web_view_set_zoom_level(view_, kLevels[zoomStep_]);
}

gboolean WebKitEngine::OnWheel(GtkEventControllerScroll* wheel, double, double dy, WebKitEngine* self) {
  if (!(gtk_event_controller_get_current_event_state(GTK_EVENT_CONTROLLER(wheel)) & GDK_CONTROL_MASK)) return FALSE;
  if (dy != 0) self->Zoom(dy < 0 ? 1 : -1);
  return TRUE;
}

void WebKitEngine::Print() {
  g_autoptr(WebKitPrintOperation) printing = webkit_print_operation_new(view_);
  webkit_print_operation_run_dialog(printing, GTK_WINDOW(gtk_widget_get_root(GTK_WIDGET(view_))));
}

gboolean WebKitEngine::OnPagePrint(WebKitWebView*, WebKitPrintOperation*, WebKitEngine* self) {
  // A page's print() is the reader's when his press has just run it, and then only once: a
  // page that prints on its own, or again and again, never holds him in the dialog. The
  // view shows the dialog for what is let through.
  constexpr gint64 kPressLasts = G_USEC_PER_SEC;
  const bool his = self->printsForThePress_ > 0 && g_get_monotonic_time() - self->pressedAt_ < kPressLasts;
  if (his) --self->printsForThePress_;
  return his ? FALSE : TRUE;
}

void WebKitEngine::FindOnPage(const std::string& query) {
  if (query.empty()) {
    pageFind_.Clear();
    findBar_.ShowCount(-1, 0);
    return;
  }
  pageFind_.Search(query);
}

void WebKitEngine::FindStep(int by) {
  if (!findBar_.IsOpen()) findBar_.Open();
  const std::string query = findBar_.Query();
  if (query.empty() || pageFind_.Step(by)) return;
  const PageFind::From around = by < 0 ? PageFind::From::Last : PageFind::From::First;
  if (!bookSearch_) return pageFind_.Search(query, around);
  bookSearch_->WhenReady([this, query, by, around](const BookText& text) {
    if (!OpenPageWithMatch(text, query, by)) pageFind_.Search(query, around);
  });
}

void WebKitEngine::FindOnEnter(int by) {
  if (pageFind_.Count() == 0 && !findBar_.Query().empty()) return FindInBook();
  FindStep(by);
}

bool WebKitEngine::OpenPageWithMatch(const BookText& text, const std::string& query, int by) {
  std::size_t shown = text.Pages();
  for (std::size_t page = 0; page < text.Pages(); ++page)
    if (text.Opens(page) == shownUri_) shown = page;
  const std::vector<PageHits> hits = text.Find(query, bookSearch_->Folding(), 0);
  // The first page with a match after the one shown, or else around from the book's start;
  // the other way round for a step back. The page shown may be none of the book's (ours).
  const bool known = shown < text.Pages();
  const PageHits* next = nullptr;
  auto pick = [&](auto begin, auto end, auto onTheWay) {
    for (auto hit = begin; hit != end && !next; ++hit)
      if (!known || onTheWay(hit->page)) next = &*hit;
    for (auto hit = begin; hit != end && !next; ++hit)
      if (hit->page != shown) next = &*hit;
  };
  if (by > 0)
    pick(hits.begin(), hits.end(), [&](std::size_t page) { return page > shown; });
  else
    pick(hits.rbegin(), hits.rend(), [&](std::size_t page) { return page < shown; });
  if (!next) return false;
  landOnLast_ = by < 0;
  Load(text.Opens(next->page));
  return true;
}

void WebKitEngine::FindInBook() {
  const std::string query = findBar_.Query();
  if (query.empty() || !bookSearch_) return;
  bookSearch_->WhenReady([this, query](const BookText& text) { ShowBookResults(query, text); });
}

void WebKitEngine::ShowBookResults(const std::string& query, const BookText& text) {
  std::vector<messages::FoundPage> found;
  for (const PageHits& hit : text.Find(query, bookSearch_->Folding())) {
    messages::FoundPage page{text.Title(hit.page), text.Opens(hit.page), hit.count, {}};
    for (const Snippet& snippet : hit.snippets) page.snippets.push_back({snippet.before, snippet.match, snippet.after});
    found.push_back(std::move(page));
  }
  ShowOwnPage(messages::BookResultsPage(query, found), shownUri_, messages::BookResultsName());
}

bool WebKitEngine::CloseFind() {
  if (!findBar_.IsOpen()) return false;
  findBar_.Close();
  pageFind_.Clear();
  gtk_widget_grab_focus(GTK_WIDGET(view_));
  return true;
}

void WebKitEngine::Navigate(const std::string& path) {
  if (!g_path_is_absolute(path.c_str())) throw vcl::Exception(messages::NotAFullPath(DisplayName(path)));
  readerAskedElsewhere_ = true;
  FindTheBookToSearch(path);
  LoadFile(path, true);
}

void WebKitEngine::OpenAhead(const std::string& path) {
  if (path == openedAhead_) return;
  openedAhead_ = path;
  if (findingAhead_) g_cancellable_cancel(findingAhead_);
  g_clear_object(&findingAhead_);
  findingAhead_ = g_cancellable_new();
  // Its folder is granted by the page that shows the toolbar, or the archive is not opened.
  server_.FindAddress(path, false, findingAhead_, [this](std::string address) {
    g_clear_object(&findingAhead_);
    server_.OpenAhead(address);
  });
}

void WebKitEngine::FindTheBookToSearch(const std::string& path) {
  // The whole book's search reads the book the program opened first, when first asked; the
  // book is found off the window's thread, as every look at its medium is.
  if (bookSearch_ || findingBook_) return;
  findingBook_ = true;
  struct Found {
    std::string path;
    std::optional<book::BookLayout> book;
  };
  auto found = [](GObject*, GAsyncResult* result, gpointer data) {
    GCancellable* gone = g_task_get_cancellable(G_TASK(result));
    if (g_cancellable_is_cancelled(gone)) return;
    auto* self = static_cast<WebKitEngine*>(data);
    auto* look = static_cast<Found*>(g_task_get_task_data(G_TASK(result)));
    if (look->book && look->book->verdict == book::BookLayout::Verdict::Book)
      self->bookSearch_ = std::make_unique<BookSearch>(BookPagesOf(look->book->files));
  };
  g_autoptr(GTask) task = g_task_new(nullptr, launches_, found, this);
  g_task_set_task_data(task, new Found{path, std::nullopt}, [](gpointer look) { delete static_cast<Found*>(look); });
  RunOnBookWorker(task, [](GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* look = static_cast<Found*>(data);
    look->book = book::FindBook(LocalPath(look->path));
    g_task_return_boolean(task, TRUE);
  });
}

void WebKitEngine::LoadFile(const std::string& path, bool grantItsFolder) {
  // Finding the file looks at the book's medium, which may keep whoever asks waiting; the
  // window's thread never does.
  StopFinding();
  finding_ = g_cancellable_new();
  findingFile_ = path;
  findingTimer_ = g_timeout_add_seconds(kMediumAnswersWithin, OnMediumSilent, this);
  server_.FindAddress(path, grantItsFolder, finding_, [this](std::string address) {
    StopFinding();
    Load(address);
  });
}

void WebKitEngine::StopFinding() {
  if (findingTimer_) g_source_remove(std::exchange(findingTimer_, 0));
  if (!finding_) return;
  g_cancellable_cancel(finding_);
  g_clear_object(&finding_);
}

gboolean WebKitEngine::OnMediumSilent(gpointer data) {
  auto* self = static_cast<WebKitEngine*>(data);
  self->findingTimer_ = 0;
  self->StopFinding();
  const std::string name = self->server_.NameOfFile(self->findingFile_);
  self->Leave();
  self->ShowOwnPage(messages::FailedPage(name, messages::MediumDoesNotAnswer(name, kMediumAnswersWithin)), "");
  return G_SOURCE_REMOVE;
}

void WebKitEngine::Load(const std::string& uri) {
  if (PageDecision decision = DecideLoad(uri); decision.act != PageDecision::Act::Allow) return CarryOut(decision);
  requestedUri_ = uri;
  // A dialog waits for the reader; the reader has moved on.
  Leave();
  // A page of ours still on its way gives way to this one, which would otherwise be shown
  // under its name, and with the toolbar its name keeps.
  ownPageUri_.clear();
  ownPageName_.clear();
  offerToShow_.clear();
  webkit_web_view_load_uri(view_, uri.c_str());
}

void WebKitEngine::Leave() {
  dialog_.reset();
  StopLooking();
  leaving_ = true;
  dialogsWhileLeaving_ = 0;
}

void WebKitEngine::GoBack() {
  if (webkit_web_view_can_go_back(view_)) webkit_web_view_go_back(view_);
}

void WebKitEngine::GoForward() {
  if (webkit_web_view_can_go_forward(view_)) webkit_web_view_go_forward(view_);
}

void WebKitEngine::EnterPage(bool atStart) { ::EnterPage(view_, atStart); }

void WebKitEngine::OnPageKey(WebKitUserContentManager*, JSCValue* pressed, WebKitEngine* self) {
  if (std::optional<vcl::TKeyPress> key = PageKeyOf(pressed); key && self->events_.keyLetThrough)
    self->events_.keyLetThrough(*key);
}

void WebKitEngine::OnPageClosedWindow(WebKitUserContentManager*, JSCValue*, WebKitEngine* self) {
  if (self->events_.pageClosedWindow) self->events_.pageClosedWindow();
}

std::u16string WebKitEngine::LocationName() const {
  if (shownIsOwnPage_) return vcl::Utf8ToUtf16(shownOwnName_);
  return vcl::Utf8ToUtf16(server_.LocationName(shownUri_));
}

std::string WebKitEngine::Shown(const std::string& uri) const { return server_.NameInBook(uri); }

void WebKitEngine::ShowOwnPage(const std::string& html, const std::string& uri, const std::string& name) {
  dialog_.reset();
  offerToShow_.clear();
  ownPageUri_ = uri.empty() ? "about:blank" : uri;
  ownPageName_ = name.empty() ? messages::FailedPageTitle() : name;
  webkit_web_view_load_alternate_html(view_, html.c_str(), ownPageUri_.c_str(), nullptr);
}

void WebKitEngine::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, WebKitEngine* self) {
  // A file looked at for the page being left is no longer the reader's business.
  if (event == WEBKIT_LOAD_STARTED) self->StopLooking();
  if (event == WEBKIT_LOAD_STARTED && !self->leaving_) self->Leave();
  if (event == WEBKIT_LOAD_COMMITTED) self->followedLink_.clear();
  if (event == WEBKIT_LOAD_COMMITTED) {
    self->leaving_ = false;
    const char* uri = webkit_web_view_get_uri(view);
    self->shownUri_ = uri ? uri : "";
    self->shownIsOwnPage_ = !self->ownPageUri_.empty();
    self->shownOwnName_ = std::exchange(self->ownPageName_, {});
    self->offered_ = self->shownIsOwnPage_ ? std::exchange(self->offerToShow_, {}) : "";
    self->ownPageUri_.clear();
    self->requestedUri_.clear();
    self->readerAskedElsewhere_ = false;
    self->dialogsStopped_ = false;
    self->printsForThePress_ = 0;  // a press on the page left is none for this one
    self->pageFind_.PageChanged();
    // Told at the commit, not at the load's end: a load given up for this one ends too.
    self->shownAtLast_ = std::exchange(self->landOnLast_, false);
  }
  // The find bar stays open from page to page, and finds on each what it found on the last.
  if (event == WEBKIT_LOAD_FINISHED && self->findBar_.IsOpen() && !self->findBar_.Query().empty())
    self->pageFind_.Search(self->findBar_.Query(),
                           std::exchange(self->shownAtLast_, false) ? PageFind::From::Last : PageFind::From::Current);
  self->events_.commandStateChange();
}

gboolean WebKitEngine::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error,
                                    WebKitEngine* self) {
  // A load given up for another one is no failure to show.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return FALSE;
  if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
    return FALSE;
  // A sound or film: the engine's media page, already shown, plays it.
  if (g_error_matches(error, WEBKIT_MEDIA_ERROR, WEBKIT_MEDIA_ERROR_WILL_HANDLE_LOAD)) return FALSE;
  // The reader has asked for another page since: the one left behind failing is no news, and
  // our page for it would take the place of the one asked for.
  if (self->readerAskedElsewhere_ && uri != self->requestedUri_) return TRUE;
  self->leaving_ = false;
  self->ShowOwnPage(messages::FailedPage(self->Shown(uri), error->message), uri);
  return TRUE;
}

void WebKitEngine::OnUriChanged(WebKitWebView*, GParamSpec*, WebKitEngine* self) {
  // A move within the page (an anchor) changes the URI without a load; the page, and so
  // its name, stays the one committed last.
  self->events_.commandStateChange();
}

gboolean WebKitEngine::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      WebKitEngine* self) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
    return self->DecideOnReply(WEBKIT_RESPONSE_POLICY_DECISION(decision));
  return self->DecideOnMove(decision, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
}

gboolean WebKitEngine::DecideOnMove(WebKitPolicyDecision* decision, bool newWindow) {
  const Navigation move = MoveOf(
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision)), newWindow);
  const PageDecision decided = DecideNavigation(move);
  // The offer's button, and a link that does nothing, leave no page.
  const bool leads = decided.act != PageDecision::Act::Ignore && decided.act != PageDecision::Act::OpenOffered;
  if (move.linkClicked && leads) NoteLinkFollowed(move.uri);
  return Carry(decision, decided);
}

Navigation WebKitEngine::MoveOf(WebKitNavigationAction* action, bool newWindow) const {
  const char* asked = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string uri = asked ? asked : "";
  return {.uri = uri,
          .newWindow = newWindow,
          .linkClicked = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED,
          .byReader = bool(webkit_navigation_action_is_user_gesture(action)),
          .ourPageLoading = uri == ownPageUri_,
          .ourPageShown = shownIsOwnPage_,
          .readerAskedElsewhere = readerAskedElsewhere_,
          .readerAskedFor = readerAskedElsewhere_ ? requestedUri_ : std::string()};
}

void WebKitEngine::NoteLinkFollowed(const std::string& uri) {
  // A move within the page leaves nothing.
  if (uri.substr(0, uri.find('#')) == shownUri_.substr(0, shownUri_.find('#'))) return;
  followedLink_ = uri;
  linkFollowedAt_ = g_get_monotonic_time();
}

bool WebKitEngine::Leaving() const {
  // The web view does not say whether a link was the page's or a frame's, and a page that
  // keeps its web process busy never starts the load; so a link is taken to leave the page
  // for a moment after it is clicked.
  return leaving_ || (!followedLink_.empty() && g_get_monotonic_time() - linkFollowedAt_ < kLinkLeavesFor);
}

GtkWidget* WebKitEngine::OnCreate(WebKitWebView*, WebKitNavigationAction* action, WebKitEngine* self) {
  // window.open() asks for a view of its own straight away, with no new-window decision first.
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  self->CarryOut(DecideNewView(uri ? uri : ""));
  return nullptr;
}

gboolean WebKitEngine::DecideOnReply(WebKitResponsePolicyDecision* decision) {
  const bool page = webkit_response_policy_decision_is_main_frame_main_resource(decision);
  const std::string uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(decision));
  // A page of ours that only leads on is passed by when it is the view's page; in a frame it
  // stays, saying what it is.
  std::string forward = page ? server_.TakeForward(uri) : "";
  return Carry(WEBKIT_POLICY_DECISION(decision),
               DecideResponse({.uri = uri,
                               .mainFrame = page,
                               .typeShown = bool(webkit_response_policy_decision_is_mime_type_supported(decision)),
                               .forward = std::move(forward)}));
}

gboolean WebKitEngine::Carry(WebKitPolicyDecision* asked, const PageDecision& decision) {
  if (decision.act == PageDecision::Act::Allow) return FALSE;
  webkit_policy_decision_ignore(asked);
  CarryOut(decision);
  return TRUE;
}

void WebKitEngine::CarryOut(const PageDecision& decision) {
  using Act = PageDecision::Act;
  switch (decision.act) {
    case Act::Allow:
    case Act::Ignore: return;
    case Act::LookAtFile: return;  // only ever asked for of DecideOnFile, which looks
    case Act::Load: return Load(decision.address);
    case Act::LoadFile: return LoadFile(decision.file, false);
    case Act::ShowOurPage: return ShowOwnPage(decision.html, decision.address);
    case Act::Offer:
      ShowOwnPage(decision.html, decision.address);
      offerToShow_ = decision.address;
      return;
    case Act::OfferFile: return DecideOnOffered(DecideOffer, decision.address);
    case Act::OpenOffered: return DecideOnOffered(DecideOpening, offered_);
    case Act::Start: return Start(decision.file, decision.address);
  }
}

void WebKitEngine::DecideOnOffered(PageDecision (*decide)(const OfferedFile&), const std::string& uri) {
  StopLooking();
  looking_ = g_cancellable_new();
  server_.FindFileAt(uri, looking_, [this, decide, uri](std::optional<std::string> file) {
    g_clear_object(&looking_);
    DecideOnFile(decide, {.uri = uri, .name = Shown(uri), .file = std::move(file)});
  });
}

void WebKitEngine::DecideOnFile(PageDecision (*decide)(const OfferedFile&), OfferedFile file) {
  PageDecision decision = decide(file);
  if (decision.act != PageDecision::Act::LookAtFile) return CarryOut(decision);
  // Telling a program from a document may read the file, which a book's file may keep
  // waiting; the window's thread never waits for it.
  StopLooking();
  looking_ = g_cancellable_new();
  BookServer::LookWhetherAProgram(decision.file, looking_,
                                  [this, decide, file = std::move(file)](bool program) mutable {
                                    g_clear_object(&looking_);
                                    file.program = program;
                                    DecideOnFile(decide, std::move(file));
                                  });
}

void WebKitEngine::StopLooking() {
  if (!looking_) return;
  g_cancellable_cancel(looking_);
  g_clear_object(&looking_);
}

void WebKitEngine::Start(const std::string& file, const std::string& uri) {
  OpenWithDesktopProgram(file, GTK_WIDGET(view_), launches_,
                         [this, uri, name = DisplayBasename(file)](const std::string& why) {
                           ShowOwnPage(messages::NoProgramPage(name, why), uri);
                         });
}

void WebKitEngine::OnDownloadStarted(WebKitNetworkSession*, WebKitDownload* download, WebKitEngine* self) {
  // Cancelled before it has a destination, so not a byte is written.
  webkit_download_cancel(download);
  const char* asked = webkit_uri_request_get_uri(webkit_download_get_request(download));
  const std::string uri = asked ? asked : "";
  self->CarryOut(DecideDownload(uri, self->Shown(uri), self->shownUri_));
}

gboolean WebKitEngine::OnScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog, WebKitEngine* self) {
  // Leaving a page is never held up by the page.
  if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
    return TRUE;
  }
  // A page that asks the reader is not hung, and answers nothing until the reader does.
  self->watch_->PageAsksTheReader();
  if (self->Leaving()) return self->AnswerUnseen();
  if (self->dialogsStopped_) return TRUE;
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
  self->dialog_ = std::make_unique<ScriptDialog>(dialog, GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr,
                                                 [self] { self->dialogsStopped_ = true; });
  return TRUE;
}

gboolean WebKitEngine::AnswerUnseen() {
  // The reader has asked for another page: the one being left asks nobody. One that asks
  // again at once would keep its web process from ever taking the move, and is ended for it;
  // the move is then carried out (see OnPageEnded).
  if (++dialogsWhileLeaving_ < kDialogsWhileLeaving) return TRUE;
  // A link's page was not asked for through Load(): the link names it, or else the view.
  const char* uri = webkit_web_view_get_uri(view_);
  if (requestedUri_.empty()) requestedUri_ = !followedLink_.empty() ? followedLink_ : uri ? uri : "";
  watch_->EndPage();
  return TRUE;
}

void WebKitEngine::OnPageEnded(PageEnd end) {
  leaving_ = false;
  dialog_.reset();
  if (end == PageEnd::Crashed) return ShowOwnPage(messages::CrashedPage(Shown(shownUri_), shownUri_), shownUri_);
  // Ended for hanging or for keeping the reader: what the reader asked for meanwhile is
  // carried out instead.
  if (!requestedUri_.empty()) return Load(requestedUri_);
  ShowOwnPage(messages::HungPage(Shown(shownUri_)), shownUri_);
}

}  // namespace browser
