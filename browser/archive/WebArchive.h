#pragma once
// A web archive: one MIME multipart/related message holding a page and the
// images, styles, scripts and frames it uses, each part named by a
// Content-Location and/or a Content-ID. Opening reads the file into memory
// and indexes the parts; a part's bytes are decoded when they are asked for.

#include <gmime/gmime.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TransferEncoding.h"

// GMime defines no cleanups of its own for g_autoptr.
G_DEFINE_AUTOPTR_CLEANUP_FUNC(GMimeStream, g_object_unref)
G_DEFINE_AUTOPTR_CLEANUP_FUNC(GMimeParser, g_object_unref)
G_DEFINE_AUTOPTR_CLEANUP_FUNC(GMimeMessage, g_object_unref)
G_DEFINE_AUTOPTR_CLEANUP_FUNC(GMimeDataWrapper, g_object_unref)

// Why a file could not be opened as an archive at all.
// TooLittleMemory: what opening it would take does not fit in what this process may still
// have; the archive may well be sound.
enum class ArchiveError {
  None,
  CannotRead,
  Empty,
  NotAnArchive,
  WrongDelimiter,
  TooDeep,
  TooManyPieces,
  TooLittleMemory
};

// How deep multiparts may nest in an archive that is not damaged. Real
// archives nest a few levels; parsing time grows with the square of the
// depth, so a deeper one is refused before it is parsed.
inline constexpr size_t kDeepestNesting = 50;

// What indexing an archive may cost beyond the bytes it reads: GMime makes
// an object for every part, header line and parameter, each far larger than
// the text it stands for (about 2 KB, 0.5 KB and 0.4 KB), and keeps a
// header's text several times over, so an archive of little else would take
// many times its size. One whose pieces would cost more than this is refused
// before it is parsed; a real one, even of ten thousand small pictures, costs
// a fraction of it.
inline constexpr size_t kIndexAllowance = 64 * 1024 * 1024;
inline constexpr size_t kIndexAllowancePerByte = 4;

// How much of a file IsWebArchive() needs: the headers of any real archive fit.
inline constexpr size_t kArchiveHeadSize = 64 * 1024;

struct ArchivePart {
  GMimePart* mime = nullptr;  // belongs to the archive
  std::string location;       // canonical absolute URL; "" when it has none
  std::string contentId;      // without angle brackets; "" when it has none
  std::string mimeType;       // lower case, e.g. "text/html"
  std::string charset;        // as labelled; "" when it has none
};

// A way of writing an archive that the reader mends or reads past, so that the viewer shows
// what it holds, where other programs may read it otherwise or not at all.
struct Repair {
  enum class Kind {
    ByteOrderMark,      // a byte-order mark before the headers, read past
    BlankLinesFirst,    // blank lines before the headers, read past
    LfLineEnds,         // lines ended with a line feed alone, not CR LF
    DelimiterDashes,    // delimiters written one dash off, written right
    DelimiterBoundary,  // delimiters of another boundary than the header names, written with that one
    NoCloseDelimiter,   // the file ends before the closing delimiter: the last part runs to its end
    JunkInBase64,       // bytes base64 has no place for, in `part`, left out
  };
  Kind kind;
  const ArchivePart* part = nullptr;  // the part it is in; null for the archive as a whole
};

// Where the places of a part's decoded content stand in the archive's own text.
struct PartPlaces {
  int first = 0;  // the archive's line the part's content begins on, from 1; 0 when unknown
  WrittenPlaces written;
  // The archive's line and column where decoded `line` and `column` stand: in quoted-printable
  // as its soft line breaks and escapes place them, in base64 the part's first line; line 0
  // when unknown.
  TextPlace InArchive(int line, int column) const;
};

class WebArchive {
 public:
  struct Opened {
    std::unique_ptr<WebArchive> archive;  // null unless error is None
    ArchiveError error = ArchiveError::None;
    // The system's words for CannotRead; for WrongDelimiter, the line that
    // stands where a delimiter was due; for TooLittleMemory, what it needs and what is free.
    std::string detail;
  };

  // Only a regular file is opened, and never waited on.
  static Opened Open(const std::string& filename);
  // The same for the file open at `fd`, which the archive takes over.
  static Opened FromDescriptor(int fd);
  // The same for an archive already in memory or in any other stream.
  static Opened FromStream(GMimeStream* stream);
  ~WebArchive();
  WebArchive(const WebArchive&) = delete;
  WebArchive& operator=(const WebArchive&) = delete;

  // Every call below may come from any thread.

  // The page to show first; in an archive without a web page, its first
  // picture or plain text; null when it holds none of these.
  const ArchivePart* Root() const { return root_; }
  // `url` is absolute, written in any spelling CanonicalUrl() accepts; a
  // cid: URL is looked up by Content-ID.
  const ArchivePart* FindByLocation(std::string_view url) const;
  const ArchivePart* FindByContentId(std::string_view contentId) const;
  // The part whose Content-Location its maker wrote as `reference` (a
  // relative one included, e.g. "../../x.png"), compared as AsWritten()
  // spells both.
  const ArchivePart* FindAsWritten(std::string_view reference) const;
  // The part's bytes with its transfer encoding undone; the caller owns them,
  // and they may outlive the archive. A part with no encoding to undo is a
  // slice of the archive's own bytes, not a copy.
  GBytes* Content(const ArchivePart& part) const;

  const std::vector<ArchivePart>& Parts() const { return parts_; }
  // What the reader mended to read the archive, in the order it reads it. What is mended in
  // a part's content is looked for on the first call, which reads every such part; the
  // viewer, which never asks, never pays for it.
  const std::vector<Repair>& Repairs() const;
  // Where the places of the part's decoded content stand in the archive's own text.
  PartPlaces PlacesOf(const ArchivePart& part) const;
  // Whether the file was no MIME message but a page, taken as it is.
  bool IsPlainPage() const { return wholeFilePage_ != nullptr; }

 private:
  WebArchive() = default;
  // NotAnArchive when the stream is no MIME message; `detail` as in Opened.
  ArchiveError ReadMessage(GMimeStream* stream, std::string& detail);
  // Reads stream_ when its shape and the memory free allow: the message's top part, or null
  // and why not (`detail` as in Opened).
  GMimeObject* ParseMessage(ArchiveError& error, std::string& detail);
  void TakeWholeStreamAsPage(GMimeStream* stream);
  void Index(GMimeObject* object, const std::string& base);
  void Add(GMimePart* part, std::string location, const std::string& written = {});
  const ArchivePart* FindRoot(GMimeObject* object) const;
  const ArchivePart* Indexed(GMimeObject* object) const;
  void NameRoot();
  // The part as it stands in the archive, transfer encoding and all.
  GBytes* Written(GMimeDataWrapper* content) const;
  // Where the part's content begins in bytes_, or -1 when it is not there.
  gint64 ContentOffset(const ArchivePart& part) const;

  // Owned; released with the archive.
  GMimeStream* stream_ = nullptr;
  // The archive's bytes when they are held in memory, which parts are slices of; null otherwise.
  GBytes* bytes_ = nullptr;
  GMimeMessage* message_ = nullptr;
  GMimeParserOptions* options_ = nullptr;
  bool endedEarly_ = false;  // the last parse met the file's end before a closing delimiter
  GMimePart* wholeFilePage_ = nullptr;
  std::vector<ArchivePart> parts_;
  std::unordered_map<std::string, size_t> byLocation_;
  std::unordered_map<std::string, size_t> byContentId_;
  std::unordered_map<std::string, size_t> byWritten_;
  std::unordered_map<GMimePart*, size_t> byMime_;
  const ArchivePart* root_ = nullptr;
  mutable std::vector<Repair> repairs_;
  mutable std::once_flag contentRepairsFound_;
  // The lines of the file before bytes_ begin: a mended copy leaves out what stood before the
  // archive's text.
  int linesBeforeBytes_ = 0;
  mutable std::vector<int> firstLines_;  // of each part's content, counted once it is first asked for
  mutable std::once_flag firstLinesCounted_;
  // Finding a part's bytes moves its stream.
  mutable std::mutex reading_;
};

// Whether a file is to be shown through WebArchive: its name ends in .mht or
// .mhtml in any letter case, or its headers say multipart/related. `head` is
// the file's first kArchiveHeadSize bytes, or all of it when it is shorter.
bool IsWebArchive(const std::string& filename, std::string_view head);
// Only the first half of that, which needs no reading.
bool HasWebArchiveName(const std::string& filename);

// The location a root part without its own Content-Location is known by, as
// the base every relative name in an archive is resolved against.
inline constexpr std::string_view kArchiveBase = "thismessage:/";
