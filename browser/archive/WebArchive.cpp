#include "WebArchive.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>

#include "ArchiveRepair.h"
#include "HtmlTokens.h"
#include "MemoryRoom.h"
#include "MultipartNesting.h"
#include "PageSchemes.h"
#include "PartNames.h"
#include "PartTypes.h"
#include "TransferEncoding.h"
#include "UrlKey.h"

namespace {

void InitGMime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

// Of the versions in a multipart/alternative, the first one with a web page
// in it; null when none has one. A mail writer puts its plain text version
// before the page, and a legacy browser saving a framed page puts the page
// first and its first frame after it, so the first page is the page itself.
GMimeObject* PageVersion(GMimeMultipart* alternative) {
  for (int i = 0; i < g_mime_multipart_get_count(alternative); ++i) {
    GMimeObject* version = g_mime_multipart_get_part(alternative, i);
    if (ContainsHtml(version)) return version;
  }
  return nullptr;
}

// Where the text of the stream begins, judged from its first bytes.
TextStart TextStartOf(GMimeStream* stream) {
  char head[4096];
  g_mime_stream_reset(stream);
  ssize_t length = g_mime_stream_read(stream, head, sizeof head);
  g_mime_stream_reset(stream);
  return FindTextStart(std::string_view(head, std::max<ssize_t>(length, 0)));
}

// The boundary as the archive wrote it, or null. GMime's own getter makes one
// up when there is none and so re-encodes every parameter of the part, which
// for some it cannot encode (a long or 8-bit name) never ends.
const char* WrittenBoundary(GMimeObject* multipart) {
  return g_mime_object_get_content_type_parameter(multipart, "boundary");
}

// The first line of `object`'s preface that compares with its delimiter as
// `kind`; "" when there is none.
std::string PrefaceLineOf(GMimeObject* object, DelimiterLike kind) {
  if (!GMIME_IS_MULTIPART(object)) return {};
  const char* boundary = WrittenBoundary(object);
  const char* preface = g_mime_multipart_get_prologue(GMIME_MULTIPART(object));
  if (!boundary || !preface) return {};
  return PrefaceLine(preface, boundary, kind);
}

std::string ReadAll(GMimeStream* stream) {
  std::string bytes;
  char chunk[64 * 1024];
  g_mime_stream_reset(stream);
  for (ssize_t length; (length = g_mime_stream_read(stream, chunk, sizeof chunk)) > 0;) bytes.append(chunk, length);
  g_mime_stream_reset(stream);
  return bytes;
}

// The bytes of a stream that holds them in memory and owns them, as one GBytes that keeps the
// stream alive; null for any other stream.
GBytes* BytesHeldBy(GMimeStream* stream) {
  if (!GMIME_IS_STREAM_MEM(stream) || !g_mime_stream_mem_get_owner(GMIME_STREAM_MEM(stream))) return nullptr;
  GByteArray* buffer = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
  return g_bytes_new_with_free_func(buffer->data, buffer->len, g_object_unref, g_object_ref(stream));
}

// What GMime's objects for a message of that shape take, measured on GMime 3.2.
size_t IndexingCost(const MessageShape& shape) {
  return shape.parts * 2048 + shape.headers * 512 + shape.parameters * 384 + shape.headerBytes * 10;
}

GMimeStream* RepairedCopy(GMimeStream* stream, const char* boundary) {
  std::string repaired = WithDelimitersRepaired(ReadAll(stream), boundary);
  return g_mime_stream_mem_new_with_buffer(repaired.data(), repaired.size());
}

// The whole of the open file `fd`, `expected` bytes long when it was looked at. Null, with why
// in `problem`, when the medium fails, or the file ends sooner (it was cut short while it was
// read, or the medium says less than it holds).
GByteArray* ReadWhole(int fd, gsize expected, std::string& problem) {
  GByteArray* bytes = g_byte_array_sized_new(guint(expected));
  // In the system's own pages: asking for large ones saved nothing measurable, and where memory
  // is short the kernel compacts it for them while the reader waits on the click.
  g_byte_array_set_size(bytes, guint(expected));
  gsize got = 0;
  while (got < expected) {
    ssize_t n = pread(fd, bytes->data + got, expected - got, off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      problem = n < 0 ? g_strerror(errno)
                      : "it ended after " + std::to_string(got) + " of its " + std::to_string(expected) + " bytes";
      g_byte_array_unref(bytes);
      return nullptr;
    }
    got += gsize(n);
  }
  return bytes;
}

// Why `needed` bytes more would not fit in what this process may still have, after `what`;
// "" when they would.
std::string ShortOfMemory(size_t needed, const std::string& what) {
  const MemoryFacts facts = MemoryNow();
  const MemoryRoom room = RoomFor(needed, facts);
  return room.fits ? std::string() : what + " " + MemoryShortfall(needed, room, facts);
}

// A mended copy is read whole into a string, mended into another and copied into a stream.
constexpr size_t kCopiesForRepair = 3;

// GMime says so when a multipart ends with the file, before its closing delimiter (or a part's
// headers do).
void NoteEndedEarly(gint64, GMimeParserWarning warning, const gchar*, gpointer endedEarly) {
  if (warning == GMIME_WARN_TRUNCATED_MESSAGE) *static_cast<bool*>(endedEarly) = true;
}

// How many lines end in the stream's first `length` bytes.
int LinesIn(GMimeStream* stream, size_t length) {
  std::string head(length, '\0');
  g_mime_stream_reset(stream);
  const ssize_t read = length ? g_mime_stream_read(stream, head.data(), length) : 0;
  g_mime_stream_reset(stream);
  return LineEndsIn(std::string_view(head.data(), std::max<ssize_t>(read, 0)));
}

}  // namespace

WebArchive::Opened WebArchive::Open(const std::string& filename) {
  struct stat info;
  if (stat(filename.c_str(), &info) != 0) return {nullptr, ArchiveError::CannotRead, g_strerror(errno)};
  if (!S_ISREG(info.st_mode))
    return {nullptr, ArchiveError::CannotRead, g_strerror(S_ISDIR(info.st_mode) ? EISDIR : EINVAL)};
  // Should a pipe have taken the file's place meanwhile, it is not waited on.
  int fd = open(filename.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {nullptr, ArchiveError::CannotRead, g_strerror(errno)};
  return FromDescriptor(fd);
}

WebArchive::Opened WebArchive::FromDescriptor(int fd) {
  InitGMime();
  struct stat info;
  int problem = fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  if (problem == 0 && guint64(info.st_size) > G_MAXUINT) problem = EFBIG;
  if (problem != 0 || info.st_size == 0) {
    close(fd);
    if (problem != 0) return {nullptr, ArchiveError::CannotRead, g_strerror(problem)};
    return {nullptr, ArchiveError::Empty, {}};
  }
  // Read, never mapped: a mapped file that shrinks or meets a bad sector while a part of it
  // is read kills the reader with SIGBUS, where a read only fails.
  // GLib ends the process where the bytes find no room, so the room is looked at first.
  std::string why = ShortOfMemory(gsize(info.st_size), "Reading its " + std::to_string(info.st_size) + " bytes");
  if (!why.empty()) {
    close(fd);
    return {nullptr, ArchiveError::TooLittleMemory, why};
  }
  GByteArray* bytes = ReadWhole(fd, gsize(info.st_size), why);
  close(fd);
  if (!bytes) return {nullptr, ArchiveError::CannotRead, why};
  // The stream owns the bytes from here.
  g_autoptr(GMimeStream) stream = g_mime_stream_mem_new_with_byte_array(bytes);
  return FromStream(stream);
}

WebArchive::Opened WebArchive::FromStream(GMimeStream* stream) {
  InitGMime();
  if (g_mime_stream_length(stream) == 0) return {nullptr, ArchiveError::Empty, {}};
  std::unique_ptr<WebArchive> archive(new WebArchive());
  std::string detail;
  ArchiveError error = archive->ReadMessage(stream, detail);
  if (error == ArchiveError::NotAnArchive) {
    if (TextStartOf(stream).firstByte != '<') return {nullptr, ArchiveError::NotAnArchive, {}};
    // A plain page saved under an archive's name: show it as it is.
    archive->TakeWholeStreamAsPage(stream);
  } else if (error != ArchiveError::None) {
    return {nullptr, error, detail};
  }
  archive->NameRoot();
  // The bytes GMime read: a mended copy's own, else those of the stream given.
  archive->bytes_ = BytesHeldBy(archive->stream_);
  if (!archive->bytes_) archive->bytes_ = BytesHeldBy(stream);
  return {std::move(archive), ArchiveError::None, {}};
}

WebArchive::~WebArchive() {
  g_clear_object(&wholeFilePage_);
  g_clear_object(&message_);
  g_clear_pointer(&options_, g_mime_parser_options_free);
  g_clear_object(&stream_);
  g_clear_pointer(&bytes_, g_bytes_unref);
}

ArchiveError WebArchive::ReadMessage(GMimeStream* stream, std::string& detail) {
  const TextStart text = TextStartOf(stream);
  stream_ = text.offset > 0 ? g_mime_stream_substream(stream, text.offset, -1) : GMIME_STREAM(g_object_ref(stream));
  ArchiveError error = ArchiveError::None;
  GMimeObject* top = ParseMessage(error, detail);
  if (!top) return error;
  if (text.byteOrderMark) repairs_.push_back({Repair::Kind::ByteOrderMark});
  if (text.blankLines) repairs_.push_back({Repair::Kind::BlankLinesFirst});
  if (text.lfLineEnds) repairs_.push_back({Repair::Kind::LfLineEnds});
  // A mended copy holds the archive from its text on.
  const int linesBeforeText = LinesIn(stream, text.offset);
  // Such a line can only be meant as the first delimiter; otherwise the part
  // after it, often the page, would be lost in the preface.
  if (!PrefaceLineOf(top, DelimiterLike::OneDashOff).empty()) {
    detail = ShortOfMemory(kCopiesForRepair * size_t(g_mime_stream_length(stream_)), "Mending its delimiters");
    if (!detail.empty()) return ArchiveError::TooLittleMemory;
    g_autoptr(GMimeStream) repaired = RepairedCopy(stream_, WrittenBoundary(top));
    g_set_object(&stream_, repaired);
    repairs_.push_back({Repair::Kind::DelimiterDashes});
    linesBeforeBytes_ = linesBeforeText;
    // The mended delimiters begin parts of their own.
    top = ParseMessage(error, detail);
    if (!top) return error;
  }
  // A multipart whose header names one boundary and whose delimiters are written with
  // another holds nothing but its preface; its delimiters say what its parts are.
  if (GMIME_IS_MULTIPART(top) && g_mime_multipart_get_count(GMIME_MULTIPART(top)) == 0 && WrittenBoundary(top)) {
    const char* preface = g_mime_multipart_get_prologue(GMIME_MULTIPART(top));
    if (std::string used = preface ? BoundaryUsedIn(preface) : ""; !used.empty() && used != WrittenBoundary(top)) {
      detail = ShortOfMemory(kCopiesForRepair * size_t(g_mime_stream_length(stream_)), "Mending its delimiters");
      if (!detail.empty()) return ArchiveError::TooLittleMemory;
      std::string rewritten = WithDelimitersOf(ReadAll(stream_), used, WrittenBoundary(top));
      g_autoptr(GMimeStream) copy = g_mime_stream_mem_new_with_buffer(rewritten.data(), rewritten.size());
      g_set_object(&stream_, copy);
      repairs_.push_back({Repair::Kind::DelimiterBoundary});
      linesBeforeBytes_ = linesBeforeText;
      top = ParseMessage(error, detail);
      if (!top) return error;
    }
  }
  if (endedEarly_) repairs_.push_back({Repair::Kind::NoCloseDelimiter});
  Index(top, std::string(kArchiveBase));
  root_ = FindRoot(top);
  if (root_) return ArchiveError::None;
  // What a delimiter written some other way hid may well have been the page.
  detail = PrefaceLineOf(top, DelimiterLike::Otherwise);
  if (!detail.empty()) return ArchiveError::WrongDelimiter;
  for (size_t i = 0; !root_ && i < parts_.size(); ++i)
    if (IsShowableType(parts_[i].mimeType)) root_ = &parts_[i];
  return ArchiveError::None;
}

GMimeObject* WebArchive::ParseMessage(ArchiveError& error, std::string& detail) {
  g_clear_object(&message_);
  MessageShape shape = ShapeOf(stream_, kDeepestNesting);
  if (shape.depth > kDeepestNesting) {
    error = ArchiveError::TooDeep;
    return nullptr;
  }
  const size_t cost = IndexingCost(shape);
  if (cost > kIndexAllowance + kIndexAllowancePerByte * size_t(g_mime_stream_length(stream_))) {
    error = ArchiveError::TooManyPieces;
    return nullptr;
  }
  detail = ShortOfMemory(cost, "Indexing its " + std::to_string(shape.parts) + " parts");
  if (!detail.empty()) {
    error = ArchiveError::TooLittleMemory;
    return nullptr;
  }
  g_autoptr(GMimeParser) parser = g_mime_parser_new_with_stream(stream_);
  g_mime_parser_set_format(parser, GMIME_FORMAT_MESSAGE);
  // Parts keep pointing into the archive's bytes instead of being copied.
  g_mime_parser_set_persist_stream(parser, TRUE);
  // The message's headers keep the options, to decode their values when they are asked for.
  if (!options_) {
    options_ = g_mime_parser_options_new();
    // GMime 3.2.14 (Debian 13) takes a function to free the callback's data, as 3.2.13 does not.
#if GMIME_CHECK_VERSION(3, 2, 14)
    g_mime_parser_options_set_warning_callback(options_, NoteEndedEarly, &endedEarly_, nullptr);
#else
    g_mime_parser_options_set_warning_callback(options_, NoteEndedEarly, &endedEarly_);
#endif
  }
  endedEarly_ = false;
  message_ = g_mime_parser_construct_message(parser, options_);
  GMimeObject* top = message_ ? g_mime_message_get_mime_part(message_) : nullptr;
  if (!top) error = ArchiveError::NotAnArchive;
  return top;
}

void WebArchive::TakeWholeStreamAsPage(GMimeStream* stream) {
  g_set_object(&stream_, stream);
  wholeFilePage_ = g_mime_part_new_with_type("text", "html");
  g_autoptr(GMimeDataWrapper) content = g_mime_data_wrapper_new_with_stream(stream_, GMIME_CONTENT_ENCODING_DEFAULT);
  g_mime_part_set_content(wholeFilePage_, content);
  Add(wholeFilePage_, {});
  root_ = &parts_.front();
}

// Every part's Content-Location is resolved against the nearest base around
// it: its own Content-Base, else the Content-Location or Content-Base of the
// enclosing multipart, up to the message, else "thismessage:/".
void WebArchive::Index(GMimeObject* object, const std::string& base) {
  std::string ownBase = base;
  if (std::optional<std::string> contentBase = UnfoldedName(object, "Content-Base")) {
    std::string resolved = ResolveUrl(base, *contentBase);
    if (!resolved.empty()) ownBase = resolved;
  }
  std::string location;
  std::optional<std::string> written = UnfoldedName(object, "Content-Location");
  if (written) location = ResolveUrl(ownBase, *written);

  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    std::string childBase = location.empty() || SchemeOf(location) == "cid" ? ownBase : location;
    // Of an alternative with a web page, only the versions with one: a
    // text/plain twin must never stand in for the page, but a frame that
    // follows it is the page's own.
    bool onlyPages = IsType(object, "multipart", "alternative") && PageVersion(multipart);
    for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
      GMimeObject* child = g_mime_multipart_get_part(multipart, i);
      if (!onlyPages || ContainsHtml(child)) Index(child, childBase);
    }
  } else if (GMIME_IS_PART(object)) {
    Add(GMIME_PART(object), std::move(location), written.value_or(""));
  }
}

void WebArchive::Add(GMimePart* mime, std::string location, const std::string& written) {
  ArchivePart part;
  part.mime = mime;
  GMimeObject* object = GMIME_OBJECT(mime);
  part.contentId = ContentIdOf(object);
  std::string scheme = SchemeOf(location);
  if (scheme == "cid") {
    // Some writers name a part "cid:..." in its Content-Location instead.
    if (part.contentId.empty()) part.contentId = ContentIdOfCidUrl(location);
    location.clear();
  } else if (book::StaysInThePage(scheme)) {
    // Never a name a part is served under: the web view keeps such addresses to the page.
    location.clear();
  }
  part.location = std::move(location);
  part.mimeType = MimeTypeOf(mime, part.location);
  if (const char* charset = g_mime_object_get_content_type_parameter(object, "charset")) part.charset = charset;

  size_t index = parts_.size();
  // The first part to claim a name keeps it.
  if (!part.location.empty()) byLocation_.emplace(part.location, index);
  if (!part.contentId.empty()) byContentId_.emplace(part.contentId, index);
  if (!part.location.empty() && !AsWritten(written).empty()) byWritten_.emplace(AsWritten(written), index);
  byMime_.emplace(mime, index);
  parts_.push_back(std::move(part));
}

const ArchivePart* WebArchive::Indexed(GMimeObject* object) const {
  if (!GMIME_IS_PART(object)) return nullptr;
  auto found = byMime_.find(GMIME_PART(object));
  return found == byMime_.end() ? nullptr : &parts_[found->second];
}

// The part a multipart/related names with its start parameter, else its
// first web page, looking inside nested multiparts the same way.
const ArchivePart* WebArchive::FindRoot(GMimeObject* object) const {
  if (!GMIME_IS_MULTIPART(object)) {
    const ArchivePart* part = Indexed(object);
    return part && IsHtmlType(part->mimeType) ? part : nullptr;
  }
  GMimeMultipart* multipart = GMIME_MULTIPART(object);
  if (IsType(object, "multipart", "alternative")) {
    GMimeObject* version = PageVersion(multipart);
    return version ? FindRoot(version) : nullptr;
  }
  if (IsType(object, "multipart", "related")) {
    if (const char* start = g_mime_object_get_content_type_parameter(object, "start")) {
      std::string wanted = StripAngleBrackets(start);
      for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
        GMimeObject* child = g_mime_multipart_get_part(multipart, i);
        if (!wanted.empty() && ContentIdOf(child) == wanted) {
          if (const ArchivePart* root = FindRoot(child)) return root;
          break;
        }
      }
    }
  }
  for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
    if (const ArchivePart* root = FindRoot(g_mime_multipart_get_part(multipart, i))) return root;
  return nullptr;
}

void WebArchive::NameRoot() {
  if (!root_ || !root_->location.empty()) return;
  size_t index = root_ - parts_.data();
  if (byLocation_.emplace(std::string(kArchiveBase), index).second) parts_[index].location = kArchiveBase;
}

const ArchivePart* WebArchive::FindByLocation(std::string_view url) const {
  std::string canonical = CanonicalUrl(url);
  if (SchemeOf(canonical) == "cid") return FindByContentId(ContentIdOfCidUrl(canonical));
  auto found = byLocation_.find(canonical);
  if (found != byLocation_.end()) return &parts_[found->second];
  // Some writers give only the root an absolute location and name the other
  // parts relative to nothing ("image001.png"), so they sit under the archive
  // base while the page's references, resolved against the root, do not.
  if (root_ && root_->location != kArchiveBase) {
    std::string rootFolder = root_->location.substr(0, root_->location.rfind('/') + 1);
    if (rootFolder.size() > 1 && canonical.rfind(rootFolder, 0) == 0) {
      found = byLocation_.find(std::string(kArchiveBase) + canonical.substr(rootFolder.size()));
      if (found != byLocation_.end()) return &parts_[found->second];
    }
  }
  return nullptr;
}

const ArchivePart* WebArchive::FindAsWritten(std::string_view reference) const {
  auto found = byWritten_.find(AsWritten(reference));
  return found == byWritten_.end() ? nullptr : &parts_[found->second];
}

const ArchivePart* WebArchive::FindByContentId(std::string_view contentId) const {
  auto found = byContentId_.find(StripAngleBrackets(contentId));
  return found == byContentId_.end() ? nullptr : &parts_[found->second];
}

namespace {

GMimeContentEncoding EncodingOf(GMimeDataWrapper* content) {
  return content ? g_mime_data_wrapper_get_encoding(content) : GMIME_CONTENT_ENCODING_DEFAULT;
}

}  // namespace

GBytes* WebArchive::Written(GMimeDataWrapper* content) const {
  GMimeStream* stream = content ? g_mime_data_wrapper_get_stream(content) : nullptr;
  if (!stream) return g_bytes_new(nullptr, 0);
  std::lock_guard<std::mutex> reading(reading_);
  g_mime_stream_reset(stream);
  // GMime's parts of a message in memory are views of its one buffer, each from where
  // the part begins in it.
  if (bytes_ && GMIME_IS_STREAM_MEM(stream)) {
    GByteArray* buffer = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    gsize size = 0;
    const void* whole = g_bytes_get_data(bytes_, &size);
    const gint64 start = g_mime_stream_tell(stream);
    const gint64 length = g_mime_stream_length(stream);
    if (buffer && buffer->data == whole && start >= 0 && length >= 0 && guint64(start + length) <= size)
      return g_bytes_new_from_bytes(bytes_, gsize(start), gsize(length));
  }
  g_autoptr(GMimeStream) copy = g_mime_stream_mem_new();
  g_mime_stream_write_to_stream(stream, copy);
  g_mime_stream_reset(stream);
  // The bytes outlive the copy.
  GMimeStreamMem* memory = GMIME_STREAM_MEM(copy);
  g_mime_stream_mem_set_owner(memory, FALSE);
  return g_byte_array_free_to_bytes(g_mime_stream_mem_get_byte_array(memory));
}

GBytes* WebArchive::Content(const ArchivePart& part) const {
  GMimeDataWrapper* content = g_mime_part_get_content(part.mime);
  g_autoptr(GBytes) written = Written(content);
  return DecodeContent(written, EncodingOf(content));
}

gint64 WebArchive::ContentOffset(const ArchivePart& part) const {
  GMimeDataWrapper* content = g_mime_part_get_content(part.mime);
  GMimeStream* stream = content ? g_mime_data_wrapper_get_stream(content) : nullptr;
  if (!bytes_ || !stream || !GMIME_IS_STREAM_MEM(stream)) return -1;
  GByteArray* buffer = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
  if (!buffer || buffer->data != g_bytes_get_data(bytes_, nullptr)) return -1;
  // A view of the one buffer, which starts where the part's content stands in it.
  std::lock_guard<std::mutex> reading(reading_);
  g_mime_stream_reset(stream);
  return g_mime_stream_tell(stream);
}

const std::vector<Repair>& WebArchive::Repairs() const {
  std::call_once(contentRepairsFound_, [this] {
    for (const ArchivePart& part : parts_) {
      GMimeDataWrapper* content = g_mime_part_get_content(part.mime);
      if (EncodingOf(content) != GMIME_CONTENT_ENCODING_BASE64) continue;
      g_autoptr(GBytes) written = Written(content);
      if (HasJunkForBase64(written)) repairs_.push_back({Repair::Kind::JunkInBase64, &part});
    }
  });
  return repairs_;
}

PartPlaces WebArchive::PlacesOf(const ArchivePart& part) const {
  std::call_once(firstLinesCounted_, [this] {
    firstLines_.assign(parts_.size(), 0);
    std::vector<std::pair<gint64, size_t>> starts;
    for (size_t i = 0; i < parts_.size(); ++i)
      if (gint64 offset = ContentOffset(parts_[i]); offset >= 0) starts.emplace_back(offset, i);
    std::sort(starts.begin(), starts.end());
    // One pass over the archive for every part, its lines counted as a page's are. A part's
    // content begins past the line feed that ends its headers, never inside a CR LF.
    gsize size = 0;
    const char* data = bytes_ ? static_cast<const char*>(g_bytes_get_data(bytes_, &size)) : nullptr;
    int lines = 1 + linesBeforeBytes_;
    size_t at = 0;
    for (const auto& [offset, index] : starts) {
      const size_t end = std::min(size_t(offset), size_t(size));
      lines += LineEndsIn(std::string_view(data + at, end - at));
      at = end;
      firstLines_[index] = lines;
    }
  });
  GMimeDataWrapper* content = g_mime_part_get_content(part.mime);
  g_autoptr(GBytes) written = Written(content);
  return {firstLines_[size_t(&part - parts_.data())], WrittenPlaces(written, EncodingOf(content))};
}

TextPlace PartPlaces::InArchive(int line, int column) const {
  if (first == 0 || line < 1) return {};
  const TextPlace place = written.Of(line, column);
  return {first + place.line - 1, place.column};
}

bool HasWebArchiveName(const std::string& filename) {
  g_autofree char* lower = g_ascii_strdown(filename.c_str(), -1);
  return g_str_has_suffix(lower, ".mht") || g_str_has_suffix(lower, ".mhtml");
}

bool IsWebArchive(const std::string& filename, std::string_view head) {
  if (HasWebArchiveName(filename)) return true;
  if (head.empty()) return false;
  InitGMime();
  g_autoptr(GMimeStream) stream = g_mime_stream_mem_new_with_buffer(head.data(), head.size());
  g_autoptr(GMimeStream) headers = g_mime_stream_substream(stream, TextStartOf(stream).offset, -1);
  g_autoptr(GMimeParser) parser = g_mime_parser_new_with_stream(headers);
  g_autoptr(GMimeMessage) message = g_mime_parser_construct_message(parser, nullptr);
  GMimeObject* top = message ? g_mime_message_get_mime_part(message) : nullptr;
  return top && IsType(top, "multipart", "related");
}
