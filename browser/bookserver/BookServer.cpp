/*
 * Passes requests and questions about addresses on to one BookReplies, held by a shared pointer,
 * so a copied server works on the same granted folders and opened archives as the original.
 * Questions that may have to wait for the disk have a "Find" form, which runs the plain method on
 * a worker through OffTheThread and brings the answer back to the caller's main context. The
 * forwards are the exception to sharing between threads: Served notes them and TakeForward
 * collects them, both on the main loop, because their map has no lock.
 */
#include "BookServer.h"

#include <optional>
#include <utility>

#include "BookAddress.h"
#include "BookReplies.h"
#include "BookWorkers.h"
#include "FilePath.h"
#include "ProgramFiles.h"
#include "Reasons.h"
#include "UrlKey.h"
#include "WebArchive.h"

namespace {

// Runs `work` on a worker thread; `answer` hears what it gave on the calling thread's main
// context, unless `cancellable` was cancelled first.
template <typename Result>
void OffTheThread(GCancellable* cancellable, std::function<Result()> work, std::function<void(Result)> answer) {
  // Belongs to the task and is deleted with it, so both functions and whatever they captured live
  // until the task is let go.
  struct Job {
    std::function<Result()> work;
    std::function<void(Result)> answer;
    // Empty until the worker has run; being optional, it asks no default constructor of Result.
    std::optional<Result> result;
  };
  auto done = [](GObject*, GAsyncResult* result, gpointer) {
    GCancellable* cancelled = g_task_get_cancellable(G_TASK(result));
    auto* job = static_cast<Job*>(g_task_get_task_data(G_TASK(result)));
    // Cancellation is looked at here, on the calling thread, so cancelling still silences an
    // answer whose work is already finished but not yet delivered. A null `cancellable` means the
    // answer is always heard.
    if (!cancelled || !g_cancellable_is_cancelled(cancelled)) job->answer(std::move(*job->result));
  };
  g_autoptr(GTask) task = g_task_new(nullptr, cancellable, done, nullptr);
  g_task_set_task_data(task, new Job{std::move(work), std::move(answer), std::nullopt},
                       [](gpointer job) { delete static_cast<Job*>(job); });
  RunOnBookWorker(task, [](GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* job = static_cast<Job*>(data);
    // The result must be in place before the task returns, since returning is what lets `done` run
    // and read it.
    job->result.emplace(job->work());
    g_task_return_boolean(task, TRUE);
  });
}

}  // namespace

BookServer::BookServer() : replies_(std::make_shared<BookReplies>()) {}

void BookServer::Served(const std::string& uri, const Reply& reply) {
  if (!reply.forward.empty()) replies_->NoteForward(uri, reply.forward);
}

// Only an address of a file with an archive's name is worth the work; for anything else this does
// nothing.
void BookServer::OpenAhead(const std::string& uri) {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  if (!address || address->kind != BookAddress::Kind::File || !HasWebArchiveName(address->file)) return;
  struct Ahead {
    // Keeps the replies alive until the worker is finished, even if the server is gone by then.
    std::shared_ptr<BookReplies> replies;
    std::string uri;
  };
  // Without a callback or a cancellable: nobody waits for this task.
  g_autoptr(GTask) task = g_task_new(nullptr, nullptr, nullptr, nullptr);
  g_task_set_task_data(task, new Ahead{replies_, uri}, [](gpointer data) { delete static_cast<Ahead*>(data); });
  // Answered as the click will be, and the answer let go: what stays is the archive's index.
  RunOnBookWorker(task, [](GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* ahead = static_cast<Ahead*>(data);
    ahead->replies->Answer(ahead->uri, true);
    g_task_return_boolean(task, TRUE);
  });
}

std::string BookServer::TakeForward(const std::string& uri) { return replies_->TakeForward(uri); }

void BookServer::GrantFolder(const std::string& folder) { replies_->Folders().Grant(folder); }

bool BookServer::Holds(const std::string& path) const { return replies_->Folders().Hold(path); }

// BookReplies wants a canonical name, so "." and ".." are resolved first, and a relative name is
// taken from the current folder. Symbolic links are left as they are.
std::string BookServer::AddressOf(const std::string& file) {
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  return replies_->AddressOf(absolute);
}

std::optional<std::string> BookServer::FileAt(const std::string& uri) const {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  if (!address || address->kind != BookAddress::Kind::File) return {};
  g_autofree char* absolute = g_canonicalize_filename(address->file.c_str(), nullptr);
  // Looked up without opening the file: this runs on the window's thread. Other spellings
  // of a page's name were already led on to its own address by the request.
  std::optional<std::string> found = replies_->Folders().Find(absolute);
  // The folders are asked about the name as found on disk, which may differ in letter case from
  // the one in the address. A folder or a device gives nothing, as a missing file does.
  if (!found || !replies_->Folders().Hold(*found) || !g_file_test(found->c_str(), G_FILE_TEST_IS_REGULAR)) return {};
  return found;
}

// The worker gets its own copy of the server, so the caller's may go away meanwhile. The folder is
// granted before the address is made, so it is already open to requests when `answer` hears the
// address. Cancelling withholds only the answer: the grant may have been made all the same.
void BookServer::FindAddress(const std::string& file, bool grantItsFolder, GCancellable* cancellable,
                             std::function<void(std::string)> answer) {
  OffTheThread<std::string>(
      cancellable,
      [server = *this, file, grantItsFolder]() mutable {
        const std::string local = browser::LocalPath(file);
        g_autofree char* folder = g_path_get_dirname(local.c_str());
        if (grantItsFolder) server.GrantFolder(folder);
        return server.AddressOf(local);
      },
      std::move(answer));
}

// The inner optional says whether there is such a file, while the one in Job says only whether the
// work has run.
void BookServer::FindFileAt(const std::string& uri, GCancellable* cancellable,
                            std::function<void(std::optional<std::string>)> answer) {
  OffTheThread<std::optional<std::string>>(
      cancellable, [server = *this, uri] { return server.FileAt(uri); }, std::move(answer));
}

std::string BookServer::LocationName(const std::string& uri) const {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  std::string file;
  if (address) {
    file = address->file;
  } else if (SchemeOf(uri) == "file") {
    g_autofree char* local = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    if (local) file = local;
  }
  // Neither a book address nor a file URI that names a local path: the address itself is the best
  // name there is.
  if (file.empty()) return uri;
  // Something inside an archive goes by the archive's own file name.
  if (address && address->kind != BookAddress::Kind::File) return DisplayBasename(file);
  g_autofree char* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  // Uses the spelling an earlier request noted, without going to the disk: if Page.HTM was found
  // as page.htm, page.htm is shown. Where nothing was noted, the name asked for stands.
  return DisplayBasename(replies_->FoundAs(absolute).value_or(absolute));
}

Reply BookServer::Answer(std::string_view uri, bool document) { return replies_->Answer(uri, document); }

MediaFile BookServer::OpenMedia(std::string_view uri) { return replies_->OpenMedia(uri); }

// An address inside an archive gives the archive's name; one that is not the book's comes back
// unchanged.
std::string BookServer::NameInBook(const std::string& uri) const {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  return address ? replies_->Folders().NameInBook(address->file) : uri;
}

std::string BookServer::NameOfFile(const std::string& path) const { return replies_->Folders().NameInBook(path); }

const char* BookServer::Scheme() { return kBookScheme; }

// The leading "::" picks the free function; without it this method would call itself.
void BookServer::LookWhetherAProgram(const std::string& file, GCancellable* cancellable,
                                     std::function<void(bool)> answer) {
  ::LookWhetherAProgram(file, cancellable, std::move(answer));
}
