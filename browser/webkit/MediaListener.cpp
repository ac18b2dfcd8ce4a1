#include "MediaListener.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>

#include "BookScheme.h"
#include "BookWorkers.h"

namespace {

// What one read of the medium and one write to the player hold of a film at a time.
constexpr gsize kPiece = 256 << 10;
constexpr size_t kSecretBytes = 32;

// Drawn from the kernel's random source, so that no other program on the machine can guess
// where the book's files are served; "" when there is none.
std::string DrawSecret() {
  unsigned char bytes[kSecretBytes];
  size_t got = 0;
  while (got < sizeof bytes) {
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    got += size_t(n);
  }
  std::string secret;
  for (unsigned char byte : bytes) secret += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
  return secret;
}

// Compared in a time that tells nothing of how much of it matched.
bool SameSecret(std::string_view given, std::string_view secret) {
  if (given.size() != secret.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < secret.size(); ++i) difference |= static_cast<unsigned char>(given[i] ^ secret[i]);
  return difference == 0;
}

guint StatusFor(MediaFile::Refusal refusal) {
  return refusal == MediaFile::Refusal::Missing ? SOUP_STATUS_NOT_FOUND : SOUP_STATUS_FORBIDDEN;
}

}  // namespace

struct MediaListener::Shared {
  BookServer server;  // a copy: a request may end after the program's server is gone
  std::string secret;
  std::string host;  // "127.0.0.1:<port>", as a request names the listener
};

namespace {

// One request, from its arrival until libsoup has finished with it or it is cut off. The
// main loop and the worker reading for it share it.
struct Answer {
  BookServer server;
  SoupServerMessage* message;  // libsoup's, valid until `gone`
  std::string uri;
  bool head = false;
  bool gone = false;      // finished, or cut off by us
  bool answered = false;  // the status and headers are set
  bool reading = false;
  guint timer = 0;  // how long the medium may take over what is being read
  std::shared_ptr<const MediaFile> media;
  gint64 next = 0, end = 0;  // the bytes still to send
};

using AnswerRef = std::shared_ptr<Answer>;

void StopTimer(Answer& answer) {
  if (answer.timer) g_source_remove(std::exchange(answer.timer, 0));
}

void Forget(Answer& answer) {
  if (answer.gone) return;
  answer.gone = true;
  StopTimer(answer);
  g_signal_handlers_disconnect_matched(answer.message, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, &answer);
}

// The medium failed or holds the read: a player that has had the headers already can only
// learn it from the connection ending before its length, one that has not gets a status.
void CutOff(Answer& answer, guint status) {
  SoupServerMessage* message = answer.message;
  if (!answer.answered) {
    soup_server_message_set_status(message, status, nullptr);
    soup_server_message_unpause(message);
    return;
  }
  Forget(answer);
  g_autoptr(GIOStream) connection = soup_server_message_steal_connection(message);
  if (connection) g_io_stream_close(connection, nullptr, nullptr);
}

gboolean MediumHolds(gpointer data) {
  auto* answer = static_cast<Answer*>(data);
  answer->timer = 0;
  CutOff(*answer, SOUP_STATUS_GATEWAY_TIMEOUT);
  return G_SOURCE_REMOVE;
}

// Runs `work` on a worker thread, then `done` on the main loop unless the answer is gone by then.
template <typename Work, typename Done>
void OnWorker(const AnswerRef& answer, Work work, Done done) {
  struct Job {
    AnswerRef answer;
    Work work;
    Done done;
  };
  answer->timer = g_timeout_add_seconds(kMediumAnswersWithin, MediumHolds, answer.get());
  g_autoptr(GTask) task = g_task_new(
      nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer) {
        auto* job = static_cast<Job*>(g_task_get_task_data(G_TASK(result)));
        StopTimer(*job->answer);
        if (!job->answer->gone) job->done();
      },
      nullptr);
  g_task_set_task_data(task, new Job{answer, std::move(work), std::move(done)},
                       [](gpointer job) { delete static_cast<Job*>(job); });
  RunOnBookWorker(task, [](GTask* task, gpointer, gpointer data, GCancellable*) {
    static_cast<Job*>(data)->work();
    g_task_return_boolean(task, TRUE);
  });
}

void ReadNext(const AnswerRef& answer) {
  answer->reading = true;
  auto piece = std::make_shared<std::pair<GBytes*, GError*>>(nullptr, nullptr);
  const gint64 offset = answer->next;
  const gsize length = gsize(std::min<gint64>(gint64(kPiece), answer->end - answer->next));
  OnWorker(
      answer,
      [media = answer->media, piece, offset, length] { piece->first = media->Read(offset, length, &piece->second); },
      [answer, piece] {
        answer->reading = false;
        g_autoptr(GBytes) bytes = std::exchange(piece->first, nullptr);
        g_autoptr(GError) error = std::exchange(piece->second, nullptr);
        if (!bytes) return CutOff(*answer, SOUP_STATUS_INTERNAL_SERVER_ERROR);
        answer->next += gint64(g_bytes_get_size(bytes));
        SoupMessageBody* body = soup_server_message_get_response_body(answer->message);
        soup_message_body_append_bytes(body, bytes);
        if (answer->next >= answer->end) soup_message_body_complete(body);
        soup_server_message_unpause(answer->message);
      });
}

void WroteAPiece(SoupServerMessage* message, gpointer data) {
  auto& answer = *static_cast<AnswerRef*>(data);
  if (answer->reading || answer->next >= answer->end) return;
  soup_server_message_pause(message);
  ReadNext(answer);
}

void Finished(SoupServerMessage*, gpointer data) { Forget(**static_cast<AnswerRef*>(data)); }

void Connect(const AnswerRef& answer, const char* signal, GCallback callback) {
  g_signal_connect_data(
      answer->message, signal, callback, new AnswerRef(answer),
      [](gpointer data, GClosure*) { delete static_cast<AnswerRef*>(data); }, GConnectFlags(0));
}

// The status, the headers and the first piece, once the file is open.
void StartAnswer(const AnswerRef& answer) {
  SoupServerMessage* message = answer->message;
  const MediaFile& media = *answer->media;
  if (media.refusal() != MediaFile::Refusal::None) {
    soup_server_message_set_status(message, StatusFor(media.refusal()), nullptr);
    soup_server_message_unpause(message);
    return;
  }
  SoupMessageHeaders* asked = soup_server_message_get_request_headers(message);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  const gint64 size = media.size();
  gint64 first = 0, last = size - 1;
  guint status = SOUP_STATUS_OK;
  SoupRange* ranges = nullptr;
  int count = 0;
  // One range is what a player asks for; several are answered with the whole, as HTTP lets a
  // server do, and so is a Range header that is no valid one.
  if (soup_message_headers_get_ranges(asked, size, &ranges, &count)) {
    if (count == 1) {
      first = ranges[0].start;
      last = std::min(ranges[0].end, size - 1);
      status = SOUP_STATUS_PARTIAL_CONTENT;
    }
    soup_message_headers_free_ranges(asked, ranges);
    if (status == SOUP_STATUS_PARTIAL_CONTENT && (first >= size || first > last)) {
      g_autofree char* unsatisfied = g_strdup_printf("bytes */%" G_GINT64_FORMAT, size);
      soup_message_headers_replace(headers, "Content-Range", unsatisfied);
      soup_server_message_set_status(message, SOUP_STATUS_REQUESTED_RANGE_NOT_SATISFIABLE, nullptr);
      soup_server_message_unpause(message);
      return;
    }
  }
  soup_message_headers_set_content_type(headers, media.contentType().c_str(), nullptr);
  soup_message_headers_replace(headers, "Accept-Ranges", "bytes");
  soup_message_headers_replace(headers, "Cache-Control", "no-store");
  if (status == SOUP_STATUS_PARTIAL_CONTENT) soup_message_headers_set_content_range(headers, first, last, size);
  soup_message_headers_set_content_length(headers, goffset(last - first + 1));
  soup_server_message_set_status(message, status, nullptr);
  answer->answered = true;
  SoupMessageBody* body = soup_server_message_get_response_body(message);
  soup_message_body_set_accumulate(body, FALSE);
  answer->next = first;
  answer->end = answer->head ? first : last + 1;
  if (answer->next >= answer->end) {
    soup_message_body_complete(body);
    soup_server_message_unpause(message);
    return;
  }
  Connect(answer, "wrote-chunk", G_CALLBACK(WroteAPiece));
  ReadNext(answer);
}

void Handle(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer data) {
  const auto& shared = **static_cast<std::shared_ptr<MediaListener::Shared>*>(data);
  const char* method = soup_server_message_get_method(message);
  if (method != SOUP_METHOD_GET && method != SOUP_METHOD_HEAD) {
    soup_message_headers_replace(soup_server_message_get_response_headers(message), "Allow", "GET, HEAD");
    soup_server_message_set_status(message, SOUP_STATUS_METHOD_NOT_ALLOWED, nullptr);
    return;
  }
  // Only the player asks, and it names the listener as it was given it.
  const char* host = soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Host");
  if (!host || shared.host != host) {
    soup_server_message_set_status(message, SOUP_STATUS_FORBIDDEN, nullptr);
    return;
  }
  // "/<secret>/<the path of the book's address>", as the path came.
  const std::string_view path = g_uri_get_path(soup_server_message_get_uri(message));
  const size_t after = 1 + shared.secret.size();
  if (path.size() <= after || path[after] != '/' || !SameSecret(path.substr(1, shared.secret.size()), shared.secret)) {
    soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND, nullptr);
    return;
  }
  auto answer = std::make_shared<Answer>();
  answer->server = shared.server;
  answer->message = message;
  answer->uri = std::string(BookServer::Scheme()) + "://" + std::string(path.substr(after));
  answer->head = method == SOUP_METHOD_HEAD;
  Connect(answer, "finished", G_CALLBACK(Finished));
  Connect(answer, "disconnected", G_CALLBACK(Finished));
  soup_server_message_pause(message);
  auto opened = std::make_shared<std::optional<MediaFile>>();
  OnWorker(
      answer, [answer = answer.get(), opened] { opened->emplace(answer->server.OpenMedia(answer->uri)); },
      [answer, opened] {
        answer->media = std::make_shared<const MediaFile>(std::move(**opened));
        StartAnswer(answer);
      });
}

}  // namespace

MediaListener::MediaListener(BookServer& server) {
  const std::string secret = DrawSecret();
  soup_ = soup_server_new("server-header", nullptr, nullptr);
  g_autoptr(GError) error = nullptr;
  if (secret.empty() || !soup_server_listen_local(soup_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
    g_warning("The book's sounds and films will not play: no loopback listener (%s)",
              error ? error->message : "no random source");
    return;
  }
  GSList* uris = soup_server_get_uris(soup_);
  const int port = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : -1;
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  const std::string host = "127.0.0.1:" + std::to_string(port);
  shared_ = std::make_shared<Shared>(Shared{server, secret, host});
  soup_server_add_handler(soup_, nullptr, Handle, new std::shared_ptr<Shared>(shared_),
                          [](gpointer data) { delete static_cast<std::shared_ptr<Shared>*>(data); });
  origin_ = "http://" + host;
  base_ = origin_ + "/" + secret;
}

MediaListener::~MediaListener() {
  soup_server_disconnect(soup_);
  g_object_unref(soup_);
}
