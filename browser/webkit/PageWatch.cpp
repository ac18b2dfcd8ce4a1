#include "PageWatch.h"

#include <utility>

namespace {

// The web view's own wait before it takes a web process for hung.
constexpr guint kAnswerSeconds = 3;
// A page still being built may run a long script of its own as it is read in (a list of a
// thousand long options, say), and on a busy machine that takes seconds where it takes a
// moment on an idle one. It is given this much more before it is taken for hung: a page that
// never finishes its load still never holds the reader for good.
constexpr guint kMoreWhileLoadingSeconds = 12;
// The page is asked a moment after the press, so that the question does not hold up what
// the press itself does (a link it follows, most often).
constexpr guint kAskAfterPressMs = 300;

}  // namespace

PageWatch::PageWatch(WebKitWebView* view, std::function<void(PageEnd)> ended, std::function<bool()> readerAsked)
    : view_(view), ended_(std::move(ended)), readerAsked_(std::move(readerAsked)) {
  g_signal_connect(view_, "notify::is-web-process-responsive", G_CALLBACK(OnResponsivenessChanged), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnTerminated), this);
  // The reader's presses on the page, seen before the web view takes them, and left to it.
  presses_ = GTK_EVENT_CONTROLLER(gtk_gesture_click_new());
  gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(presses_), 0);
  gtk_event_controller_set_propagation_phase(presses_, GTK_PHASE_CAPTURE);
  g_signal_connect(presses_, "pressed", G_CALLBACK(OnPressed), this);
  gtk_widget_add_controller(GTK_WIDGET(view_), presses_);
}

PageWatch::~PageWatch() {
  EndAnswerCheck();
  g_signal_handlers_disconnect_by_data(presses_, this);
  g_signal_handlers_disconnect_by_data(view_, this);
}

void PageWatch::PageAsksTheReader() { EndAnswerCheck(); }

void PageWatch::EndPage() {
  endedByUs_ = true;
  webkit_web_view_terminate_web_process(view_);
}

void PageWatch::EndForHanging() {
  endedByUs_ = false;
  webkit_web_view_terminate_web_process(view_);
}

void PageWatch::OnResponsivenessChanged(WebKitWebView* view, GParamSpec*, PageWatch* self) {
  // A page whose script never yields holds its web process, and with it every move of the
  // reader's; ending that process frees the view for a page of ours. After a press on the page
  // the page is asked, and its answer decides: the view gives up on the press itself the moment
  // its three seconds are out, and a page busy that long with the press (opening a menu of a
  // thousand long options, on a busy machine) answers a moment later.
  if (self->askTimer_ || self->answerCheck_) return;
  if (!webkit_web_view_get_is_web_process_responsive(view)) self->EndForHanging();
}

void PageWatch::OnPressed(GtkGestureClick*, int, double, double, PageWatch* self) {
  if (self->askTimer_ || self->answerCheck_) return;
  self->askTimer_ = g_timeout_add(kAskAfterPressMs, OnTimeToAsk, self);
}

gboolean PageWatch::OnTimeToAsk(gpointer data) {
  auto* self = static_cast<PageWatch*>(data);
  self->askTimer_ = 0;
  self->CheckThePageAnswers();
  return G_SOURCE_REMOVE;
}

void PageWatch::CheckThePageAnswers() {
  // The web view takes a web process for hung only when it does not answer a press; but a
  // press waits behind the pointer's last move, which a hung page never takes, so a
  // reader who moves and clicks would wait for good.
  if (answerCheck_ || readerAsked_()) return;
  answerCheck_ = g_cancellable_new();
  gaveLoadingTime_ = false;
  noAnswerTimer_ = g_timeout_add_seconds(kAnswerSeconds, OnNoAnswer, this);
  webkit_web_view_evaluate_javascript(view_, "0", -1, nullptr, nullptr, answerCheck_, OnAnswered, this);
}

void PageWatch::OnAnswered(GObject* view, GAsyncResult* result, gpointer self) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  // Cancelled: the check was ended, perhaps with the watch.
  if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) static_cast<PageWatch*>(self)->EndAnswerCheck();
}

gboolean PageWatch::OnNoAnswer(gpointer data) {
  auto* self = static_cast<PageWatch*>(data);
  self->noAnswerTimer_ = 0;
  // The question may have been asked of the page a press left, and be waiting behind the
  // script of the page it opened.
  if (webkit_web_view_is_loading(self->view_) && !std::exchange(self->gaveLoadingTime_, true)) {
    self->noAnswerTimer_ = g_timeout_add_seconds(kMoreWhileLoadingSeconds, OnNoAnswer, self);
    return G_SOURCE_REMOVE;
  }
  self->EndAnswerCheck();
  self->EndForHanging();
  return G_SOURCE_REMOVE;
}

void PageWatch::EndAnswerCheck() {
  if (askTimer_) g_source_remove(askTimer_);
  askTimer_ = 0;
  if (noAnswerTimer_) g_source_remove(noAnswerTimer_);
  noAnswerTimer_ = 0;
  if (!answerCheck_) return;
  g_cancellable_cancel(answerCheck_);
  g_clear_object(&answerCheck_);
}

void PageWatch::OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, PageWatch* self) {
  self->EndAnswerCheck();
  const bool byUs = std::exchange(self->endedByUs_, false);
  if (reason != WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return self->ended_(PageEnd::Crashed);
  self->ended_(byUs ? PageEnd::EndedByUs : PageEnd::Hung);
}
