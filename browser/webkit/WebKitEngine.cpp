#include "WebKitEngine.h"

#include <cstring>
#include <optional>
#include <utility>

#include "BookWebView.h"
#include "DesktopLaunch.h"
#include "Exception.h"
#include "ForeignWindows.h"
#include "OwnPages.h"
#include "PageWatch.h"
#include "ProgramFiles.h"
#include "ReadableTooltip.h"
#include "Reasons.h"
#include "Strings.h"
#include "UrlKey.h"

namespace browser {

namespace {

// A page that raises this many dialogs after the reader asked for another page is one that
// would keep him: a page going about its own business raises one at most.
constexpr int kDialogsWhileLeaving = 2;
constexpr gint64 kLinkLeavesFor = 2 * G_USEC_PER_SEC;

// Where the button of our page that offers to open a file leads: nowhere a page of the book
// could be, and only ever answered by DecideOpen.
constexpr char kOpenTheOffer[] = "kitob-open:";

// Schemes whose pages a book may show: its own files, and what never leaves the process.
bool StaysInTheBook(const std::string& scheme) {
  return scheme == kBookScheme || scheme == "about" || scheme == "data" || scheme == "blob";
}

}  // namespace

WebKitEngine::WebKitEngine(std::function<void()> onCommandStateChange)
    : onCommandStateChange_(std::move(onCommandStateChange)),
      view_(NewBookWebView(server_)),
      launches_(g_cancellable_new()) {
  g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(view_, "notify::uri", G_CALLBACK(OnUriChanged), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(view_, "create", G_CALLBACK(OnCreate), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(OnScriptDialog), this);
  RefuseForeignWindows(view_);
  KeepTooltipsReadable(GTK_WIDGET(view_));
  // A page's print() does nothing: the book is read on screen.
  g_signal_connect(view_, "print", G_CALLBACK(+[](WebKitWebView*, WebKitPrintOperation*) { return TRUE; }), nullptr);
  g_signal_connect(webkit_web_view_get_network_session(view_), "download-started", G_CALLBACK(OnDownloadStarted),
                   this);
  watch_ = std::make_unique<PageWatch>(
      view_, [this](PageEnd end) { OnPageEnded(end); }, [this] { return dialog_ && dialog_->IsOpen(); });
}

WebKitEngine::~WebKitEngine() {
  g_cancellable_cancel(launches_);
  g_object_unref(launches_);
  watch_.reset();
  dialog_.reset();
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_network_session(view_), this);
  g_signal_handlers_disconnect_by_data(view_, this);
  // A page whose script never returns keeps its web process from hearing that the view is
  // gone, and it would outlive the program.
  webkit_web_view_terminate_web_process(view_);
  g_object_unref(view_);
}

void WebKitEngine::Navigate(const std::string& path) {
  if (!g_path_is_absolute(path.c_str()))
    throw vcl::Exception(vcl::Utf8ToLocale(messages::NotAFullPath(DisplayName(path))));
  g_autofree char* folder = g_path_get_dirname(path.c_str());
  server_.GrantFolder(folder);
  Load(server_.AddressOf(path));
}

void WebKitEngine::Load(const std::string& uri) {
  // Handed a web address, the web view connects to its server before it asks where it may go:
  // so it is decided here (an archive page's link that the archive lacks leads on to the
  // address it was written with).
  if (!StaysInTheBook(SchemeOf(uri))) return OpenHere(uri);
  requestedUri_ = uri;
  // A dialog waits for the reader; the reader has moved on.
  Leave();
  webkit_web_view_load_uri(view_, uri.c_str());
}

void WebKitEngine::Leave() {
  dialog_.reset();
  leaving_ = true;
  dialogsWhileLeaving_ = 0;
}

std::u16string WebKitEngine::LocationName() const {
  if (shownIsOwnPage_) return vcl::Utf8ToUtf16(messages::FailedPageTitle());
  return vcl::Utf8ToUtf16(server_.LocationName(shownUri_));
}

std::string WebKitEngine::Shown(const std::string& uri) const {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  return address ? server_.NameInBook(address->file) : uri;
}

void WebKitEngine::ShowOwnPage(const std::string& html, const std::string& uri) {
  dialog_.reset();
  offerToShow_.clear();
  ownPageUri_ = uri.empty() ? "about:blank" : uri;
  webkit_web_view_load_alternate_html(view_, html.c_str(), ownPageUri_.c_str(), nullptr);
}

void WebKitEngine::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, WebKitEngine* self) {
  if (event == WEBKIT_LOAD_STARTED && !self->leaving_) self->Leave();
  if (event == WEBKIT_LOAD_COMMITTED) self->followedLink_.clear();
  if (event == WEBKIT_LOAD_COMMITTED) {
    self->leaving_ = false;
    const char* uri = webkit_web_view_get_uri(view);
    self->shownUri_ = uri ? uri : "";
    self->shownIsOwnPage_ = !self->ownPageUri_.empty();
    self->offered_ = self->shownIsOwnPage_ ? std::exchange(self->offerToShow_, {}) : "";
    self->ownPageUri_.clear();
    self->requestedUri_.clear();
    self->dialogsStopped_ = false;
  }
  self->onCommandStateChange_();
}

gboolean WebKitEngine::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error,
                                    WebKitEngine* self) {
  // A load given up for another one is no failure to show.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) return FALSE;
  if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
    return FALSE;
  // A sound or film: the engine's media page, already shown, plays it.
  if (g_error_matches(error, WEBKIT_MEDIA_ERROR, WEBKIT_MEDIA_ERROR_WILL_HANDLE_LOAD)) return FALSE;
  self->leaving_ = false;
  self->ShowOwnPage(messages::FailedPage(self->Shown(uri), error->message), uri);
  return TRUE;
}

void WebKitEngine::OnUriChanged(WebKitWebView*, GParamSpec*, WebKitEngine* self) {
  // A move within the page (an anchor) changes the URI without a load; the page, and so
  // its name, stays the one committed last.
  self->onCommandStateChange_();
}

gboolean WebKitEngine::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      WebKitEngine* self) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
    return self->DecideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision));
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (g_strcmp0(uri, kOpenTheOffer) == 0) return self->DecideOpen(decision, action);
  if (webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED && uri)
    self->NoteLinkFollowed(uri);
  return self->DecideNavigation(decision, uri ? uri : "", type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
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

gboolean WebKitEngine::DecideNavigation(WebKitPolicyDecision* decision, const std::string& uri, bool newWindow) {
  if (uri == ownPageUri_) return FALSE;
  if (StaysInTheBook(SchemeOf(uri)) && !newWindow && OtherMachinesAddress(uri).empty()) return FALSE;
  webkit_policy_decision_ignore(decision);
  OpenHere(uri);
  return TRUE;
}

GtkWidget* WebKitEngine::OnCreate(WebKitWebView*, WebKitNavigationAction* action, WebKitEngine* self) {
  // window.open() asks for a view of its own straight away, with no new-window decision first.
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A window opened empty is one the page means to write into; the reader's page stays.
  if (uri && *uri && g_strcmp0(uri, "about:blank") != 0) self->OpenHere(uri);
  return nullptr;
}

void WebKitEngine::OpenHere(const std::string& uri) {
  // The maker's own disk or network, which is not the reader's.
  if (std::string elsewhere = OtherMachinesAddress(uri); !elsewhere.empty())
    return ShowOwnPage(messages::OutsideLinkPage(elsewhere), uri);
  const std::string scheme = SchemeOf(uri);
  // The book has one window: what a page would open in another opens in this one.
  if (StaysInTheBook(scheme)) return Load(uri);
  // A page's link straight to a local file goes the way the book's own files go: archives are
  // read by us, letter case is forgiven, and only the book's folders may be opened.
  g_autofree char* file = scheme == "file" ? g_filename_from_uri(uri.c_str(), nullptr, nullptr) : nullptr;
  if (file && *file) return Load(server_.AddressOf(file));
  ShowOwnPage(messages::OutsideLinkPage(uri), uri);
}

gboolean WebKitEngine::DecideResponse(WebKitResponsePolicyDecision* decision) {
  const bool page = webkit_response_policy_decision_is_main_frame_main_resource(decision);
  const char* requested = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(decision));
  // A page of ours that only leads on is not worth showing on the way (in a frame it stays,
  // saying what it is).
  if (std::string forward = page ? server_.TakeForward(requested) : ""; !forward.empty()) {
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    if (const char* anchor = strchr(requested, '#')) forward += anchor;
    Load(forward);
    return TRUE;
  }
  if (webkit_response_policy_decision_is_mime_type_supported(decision)) return FALSE;
  // What the web view cannot show it would save: the book saves nothing.
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  if (page) OfferToOpen(requested);
  return TRUE;
}

void WebKitEngine::OfferToOpen(const std::string& uri) {
  std::optional<std::string> file = server_.FileAt(uri);
  if (!file) return ShowOwnPage(messages::DownloadRefusedPage(Shown(uri)), uri);
  if (IsAProgram(*file)) return ShowOwnPage(messages::ProgramNotStartedPage(DisplayBasename(*file)), uri);
  ShowOwnPage(messages::OpenWithProgramPage(DisplayBasename(*file), kOpenTheOffer), uri);
  offerToShow_ = uri;
}

gboolean WebKitEngine::DecideOpen(WebKitPolicyDecision* decision, WebKitNavigationAction* action) {
  webkit_policy_decision_ignore(decision);
  // A program starts only on the reader's own press of the button. While the page of ours
  // that offers the file is shown, no page of the book is in the view: ours fills it, holds
  // no frame and runs no script of the book's, so no script can follow that link; and the
  // web view tells a link followed for a press or a key of the reader's from one a script
  // follows. Anywhere else the address does nothing. The file is the one the page offers,
  // looked up again as the server would serve it.
  const bool pressed = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
                       webkit_navigation_action_is_user_gesture(action);
  std::optional<std::string> file = pressed && shownIsOwnPage_ ? server_.FileAt(offered_) : std::nullopt;
  if (!file || IsAProgram(*file)) return TRUE;
  const std::string uri = offered_;
  OpenWithDesktopProgram(*file, GTK_WIDGET(view_), launches_,
                         [this, uri, name = DisplayBasename(*file)](const std::string& why) {
                           ShowOwnPage(messages::NoProgramPage(name, why), uri);
                         });
  return TRUE;
}

void WebKitEngine::OnDownloadStarted(WebKitNetworkSession*, WebKitDownload* download, WebKitEngine* self) {
  // Cancelled before it has a destination, so not a byte is written.
  webkit_download_cancel(download);
  const char* asked = webkit_uri_request_get_uri(webkit_download_get_request(download));
  const std::string uri = asked ? asked : "";
  // A data: address is the file itself, not a name worth showing.
  const std::string name = g_str_has_prefix(uri.c_str(), "data:") ? "data:" : self->Shown(uri);
  self->ShowOwnPage(messages::DownloadRefusedPage(name), self->shownUri_);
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
