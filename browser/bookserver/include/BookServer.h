#pragma once
// Serves the book to the web view: its ordinary files and the parts of its
// web archives, all through the kitob-file scheme (see BookAddress.h), from
// the folders the program opened and nowhere else. No web process extension
// is needed: every request is answered here, in the program's own process,
// off the window's thread (browser/webkit's BookScheme hands them over): no
// file a book holds can keep the window waiting. Copies serve the same book,
// so a request being answered may hold one past the program's own.
//
// This is the book server's one public header: the rest of browser/bookserver
// is its own.

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class BookReplies;

// What the book server answers to one request, before it is handed to the
// web view: so what is served can be checked without one. Moves, and never
// copies, the GLib values it owns.
struct Reply {
  Reply() = default;
  Reply(Reply&& other) noexcept;
  ~Reply();

  enum class Kind { Content, Failure };
  Kind kind = Kind::Failure;
  std::string contentType;         // Content: with its charset where known
  GBytes* bytes = nullptr;         // Content: from memory…
  GInputStream* stream = nullptr;  // …or read from a file
  gint64 length = -1;              // of the stream
  std::string message;             // Failure: what the web view is told went wrong
  std::string forward;             // Content: the address this page of ours leads on to
};

// A book's sound or film as the engine's player reads it: a piece at a time, as it plays or
// seeks, never whole. Any thread may read it.
class MediaFile {
 public:
  // Why the player does not get it.
  enum class Refusal {
    None,        // it does
    Missing,     // no such file or part
    Outside,     // outside the folders the book may read
    Unreadable,  // a folder, a special file, or one that cannot be opened
    NotMedia,    // neither a sound nor a film
  };
  explicit MediaFile(Refusal refusal) : refusal_(refusal) {}
  // A book file, open at `fd` (which it takes over), or an archive's part in memory.
  MediaFile(int fd, gint64 size, std::string contentType);
  MediaFile(GBytes* bytes, std::string contentType);
  MediaFile(MediaFile&& other) noexcept;
  MediaFile(const MediaFile&) = delete;
  MediaFile& operator=(const MediaFile&) = delete;
  ~MediaFile();

  Refusal refusal() const { return refusal_; }
  gint64 size() const { return size_; }
  const std::string& contentType() const { return contentType_; }
  // Up to `length` bytes from `offset`, fewer only at the end; nothing when the medium fails,
  // and `error` says how. May wait for the disk.
  GBytes* Read(gint64 offset, gsize length, GError** error) const;

 private:
  Refusal refusal_ = Refusal::None;
  int fd_ = -1;
  GBytes* bytes_ = nullptr;
  gint64 size_ = 0;
  std::string contentType_;
};

class BookServer {
 public:
  BookServer();

  // Lets the book's pages read `folder` and everything below it.
  void GrantFolder(const std::string& folder);
  // Whether the file or folder at `path` really lies in a granted folder
  // (symbolic links followed). It is only looked at, never opened.
  bool Holds(const std::string& path) const;

  // The address to load for the local file `file` (in the system's encoding):
  // an archive's root page when the archive is open already, or else the
  // file's own address, with the letter-case rule applied. A file that is
  // not there still gets an address, whose load fails naming it. Decided
  // from the name alone: no file is opened or read, so this never waits.
  std::string AddressOf(const std::string& file);

  // The file on disk that `uri` names when it is the address of a book file
  // (not of an archive's part) that the book's pages may read: its real
  // name, found with the letter-case rule; nothing for any other address.
  std::optional<std::string> FileAt(const std::string& uri) const;

  // The same two, looked up on a worker thread, since the book's medium may keep whoever asks
  // waiting: `answer` hears on the calling thread's main context, unless `cancellable` was
  // cancelled first. FindAddress takes the path as the book writes it ("\" between folders
  // too) and, when asked, first lets the book's pages read the file's folder.
  void FindAddress(const std::string& file, bool grantItsFolder, GCancellable* cancellable,
                   std::function<void(std::string)> answer);
  void FindFileAt(const std::string& uri, GCancellable* cancellable,
                  std::function<void(std::optional<std::string>)> answer);

  // What the program reports as the page's name: for a book page its file
  // name as on disk ("Index.html") once a request has found it, as the
  // address spells it until then; for any page inside an archive the
  // archive's file name ("Mundarija.mht"); for anything else the whole URI.
  // Nothing is looked up for it, so it never waits.
  std::string LocationName(const std::string& uri) const;

  // How our pages name the page at `uri` to the reader: a book file or archive
  // by its path in the book, any other address as it is.
  std::string NameInBook(const std::string& uri) const;
  // The same for the local file at `path`, as the book writes it.
  std::string NameOfFile(const std::string& path) const;

  // What a request for `uri` gets; `document` when the request is for a
  // page or a frame rather than what a page uses. May wait for the disk; the
  // web view's requests are answered so on worker threads.
  Reply Answer(std::string_view uri, bool document);

  // The sound or film at `uri`, a book file's or an archive part's address, for the engine's
  // player: found by the rules Answer finds it by, and refused when it is anything else. May
  // wait for the disk, as Answer may.
  MediaFile OpenMedia(std::string_view uri);

  // Where the page just served for `uri` leads on to, when it was one that
  // only leads on (an archive as a whole leads to its root page, a page the
  // archive lacks to the file beside it); "" otherwise. The view may go
  // there at once instead of showing that page first.
  std::string TakeForward(const std::string& uri);
  // The main loop only: `reply`, the answer to `uri`, is being handed to the
  // web view; where it leads on to is kept for TakeForward.
  void Served(const std::string& uri, const Reply& reply);

  // When `uri` is the address of a web archive of the book, the archive is opened and
  // indexed off the calling thread as a request for it would open it, so that the request
  // finds it ready; any other address is left alone. Never waits.
  void OpenAhead(const std::string& uri);

  // What the engine asks of any address, by the rules the server answers by.
  // The scheme every address of the book is in.
  static const char* Scheme();
  // Whether `file` is a program or a script, which the viewer never starts,
  // looked at off the calling thread: `answer` hears it on the calling
  // thread's main context, unless `cancellable` was cancelled first (see
  // ProgramFiles.h).
  static void LookWhetherAProgram(const std::string& file, GCancellable* cancellable, std::function<void(bool)> answer);

 private:
  // Shared with the requests being answered, which may outlive the server.
  std::shared_ptr<BookReplies> replies_;
};
