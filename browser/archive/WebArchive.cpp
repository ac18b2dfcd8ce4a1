#include "WebArchive.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

#include "MultipartNesting.h"
#include "PartStream.h"
#include "UrlKey.h"

namespace {

void InitGMime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

std::string LowerCase(const char* text) {
  g_autofree char* lower = g_ascii_strdown(text, -1);
  return lower;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && g_ascii_isspace(text.front())) text.remove_prefix(1);
  while (!text.empty() && g_ascii_isspace(text.back())) text.remove_suffix(1);
  return text;
}

// Every pair, so that an id that is looked up again as it was stored ends
// up the same: "<<a@b>>" would otherwise be stored as "<a@b>" and looked up
// as "a@b".
std::string StripAngleBrackets(std::string_view id) {
  id = TrimBlanks(id);
  while (id.size() >= 2 && id.front() == '<' && id.back() == '>') id = TrimBlanks(id.substr(1, id.size() - 2));
  return std::string(id);
}

// A header's text with its folding undone, "" for an empty one, nothing when
// there is none. The names a part is known by hold no blanks, so writers
// break them anywhere (RFC 2557): a line break goes together with the blanks
// that begin the next line, where unfolding other text keeps a blank.
std::optional<std::string> UnfoldedName(GMimeObject* object, const char* name) {
  GMimeHeader* header = g_mime_header_list_get_header(g_mime_object_get_header_list(object), name);
  if (!header) return std::nullopt;
  const char* raw = g_mime_header_get_raw_value(header);
  if (!raw) raw = g_mime_header_get_value(header);
  std::string unfolded;
  for (const char* c = raw ? raw : ""; *c; ++c) {
    if (*c == '\n')
      while (c[1] == ' ' || c[1] == '\t') ++c;
    else if (*c != '\r')
      unfolded += *c;
  }
  g_autofree char* decoded = g_mime_utils_header_decode_text(nullptr, unfolded.c_str());
  return decoded ? decoded : "";
}

// Without angle brackets; "" when there is none.
std::string ContentIdOf(GMimeObject* object) {
  std::optional<std::string> written = UnfoldedName(object, "Content-ID");
  if (!written) return {};
  g_autofree char* id = g_mime_utils_decode_message_id(written->c_str());
  return id ? StripAngleBrackets(id) : std::string();
}

bool IsHtmlType(const std::string& mimeType) {
  return mimeType == "text/html" || mimeType == "application/xhtml+xml";
}

bool IsType(GMimeObject* object, const char* type, const char* subtype) {
  GMimeContentType* contentType = g_mime_object_get_content_type(object);
  return contentType && g_mime_content_type_is_type(contentType, type, subtype);
}

bool ContainsHtml(GMimeObject* object) {
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
      if (ContainsHtml(g_mime_multipart_get_part(multipart, i))) return true;
    return false;
  }
  return GMIME_IS_PART(object) && (IsType(object, "text", "html") || IsType(object, "application", "xhtml+xml"));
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

// What a web view shows by itself when the archive holds no web page.
bool IsShowableType(const std::string& mimeType) {
  return g_str_has_prefix(mimeType.c_str(), "image/") || mimeType == "text/plain";
}

// Names that a part must never be served under: the web view handles these
// URLs itself.
bool IsReservedScheme(const std::string& scheme) {
  return scheme == "javascript" || scheme == "data" || scheme == "about" || scheme == "blob";
}

std::string MimeTypeOf(GMimePart* part, const std::string& location) {
  GMimeObject* object = GMIME_OBJECT(part);
  bool labelled = g_mime_object_get_header(object, "Content-Type") != nullptr;
  std::string type = "text/plain";  // what MIME takes an unlabelled part for
  if (labelled) {
    g_autofree char* labelledType = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object));
    type = LowerCase(labelledType);
  }
  if (labelled && type != "application/octet-stream") return type;
  // Such a part is named after its file, and the file's extension says more.
  const char* filename = g_mime_part_get_filename(part);
  std::string name = filename ? filename : location;
  if (name.empty()) return type;
  gboolean uncertain = FALSE;
  g_autofree char* contentType = g_content_type_guess(name.c_str(), nullptr, 0, &uncertain);
  g_autofree char* guessed = g_content_type_get_mime_type(contentType);
  return uncertain || !guessed || g_str_equal(guessed, "application/octet-stream") ? type : guessed;
}

// Where the text of a stream begins: past a byte-order mark and blank lines,
// which some writers put first and which would otherwise end the headers at
// once. Also gives the first byte there, or -1 at the end.
struct TextStart {
  gint64 offset = 0;
  int firstByte = -1;
};
TextStart FindTextStart(GMimeStream* stream) {
  char head[4096];
  g_mime_stream_reset(stream);
  ssize_t length = g_mime_stream_read(stream, head, sizeof head);
  g_mime_stream_reset(stream);
  TextStart start;
  if (length <= 0) return start;
  if (length >= 3 && memcmp(head, "\xEF\xBB\xBF", 3) == 0) start.offset = 3;
  while (start.offset < length && g_ascii_isspace(head[start.offset])) ++start.offset;
  if (start.offset < length) start.firstByte = (unsigned char)head[start.offset];
  return start;
}

// How a line before a multipart's first part compares with its delimiter:
// "--" and the boundary, with "--" after it on the closing one.
enum class DelimiterLike { No, OneDashOff, Otherwise };

// Also without its line end.
std::string_view WithoutTrailingBlanks(std::string_view line) {
  while (!line.empty() && g_ascii_isspace(line.back())) line.remove_suffix(1);
  return line;
}

bool IsDelimiter(std::string_view line, const std::string& boundary) {
  line = WithoutTrailingBlanks(line);
  return line == "--" + boundary || line == "--" + boundary + "--";
}

DelimiterLike CompareWithDelimiter(std::string_view line, const std::string& boundary) {
  line = WithoutTrailingBlanks(line);
  for (const char* dashes : {"-", "---"})
    if (line == dashes + boundary || line == dashes + boundary + "--") return DelimiterLike::OneDashOff;
  // Any other count of dashes, or other letter case.
  std::string_view core = boundary;
  while (!core.empty() && core.front() == '-') core.remove_prefix(1);
  while (!line.empty() && line.front() == '-') line.remove_prefix(1);
  if (line.size() == core.size() + 2 && line.substr(core.size()) == "--") line.remove_suffix(2);
  if (!core.empty() && line.size() == core.size() && g_ascii_strncasecmp(line.data(), core.data(), core.size()) == 0)
    return DelimiterLike::Otherwise;
  return DelimiterLike::No;
}

// The first line of `object`'s preface that compares with its delimiter as
// `kind`; "" when there is none.
std::string PrefaceLine(GMimeObject* object, DelimiterLike kind) {
  if (!GMIME_IS_MULTIPART(object)) return {};
  const char* boundary = g_mime_multipart_get_boundary(GMIME_MULTIPART(object));
  const char* preface = g_mime_multipart_get_prologue(GMIME_MULTIPART(object));
  if (!boundary || !preface) return {};
  std::string_view text = preface;
  while (!text.empty()) {
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    if (CompareWithDelimiter(line, boundary) == kind) return std::string(WithoutTrailingBlanks(line));
  }
  return {};
}

std::string ReadAll(GMimeStream* stream) {
  std::string bytes;
  char chunk[64 * 1024];
  g_mime_stream_reset(stream);
  for (ssize_t length; (length = g_mime_stream_read(stream, chunk, sizeof chunk)) > 0;) bytes.append(chunk, length);
  g_mime_stream_reset(stream);
  return bytes;
}

// A copy of the message with every line between its headers and its first
// delimiter that is the delimiter one dash off written as the delimiter.
GMimeStream* WithDelimitersRepaired(GMimeStream* stream, const std::string& boundary) {
  std::string bytes = ReadAll(stream);
  GByteArray* repaired = g_byte_array_sized_new(bytes.size() + 16);
  bool inHeaders = true;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
    std::string_view line(bytes.data() + at, end - at);
    if (inHeaders) {
      inHeaders = line != "\n" && line != "\r\n";
    } else if (IsDelimiter(line, boundary)) {
      break;
    } else if (CompareWithDelimiter(line, boundary) == DelimiterLike::OneDashOff) {
      if (line.substr(0, boundary.size() + 3) == "---" + boundary)
        line.remove_prefix(1);
      else
        g_byte_array_append(repaired, reinterpret_cast<const guint8*>("-"), 1);
    }
    g_byte_array_append(repaired, reinterpret_cast<const guint8*>(line.data()), line.size());
    at = end;
  }
  g_byte_array_append(repaired, reinterpret_cast<const guint8*>(bytes.data() + at), bytes.size() - at);
  return g_mime_stream_mem_new_with_byte_array(repaired);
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
  if (problem != 0 || info.st_size == 0) {
    close(fd);
    if (problem != 0) return {nullptr, ArchiveError::CannotRead, g_strerror(problem)};
    return {nullptr, ArchiveError::Empty, {}};
  }
  // The stream closes the file when it goes.
  g_autoptr(GMimeStream) stream = g_mime_stream_mmap_new(fd, PROT_READ, MAP_PRIVATE);
  if (!stream) {
    std::string why = g_strerror(errno);
    close(fd);
    return {nullptr, ArchiveError::CannotRead, why};
  }
  return FromStream(stream);
}

WebArchive::Opened WebArchive::FromStream(GMimeStream* stream) {
  InitGMime();
  if (g_mime_stream_length(stream) == 0) return {nullptr, ArchiveError::Empty, {}};
  std::unique_ptr<WebArchive> archive(new WebArchive());
  std::string detail;
  ArchiveError error = archive->ReadMessage(stream, detail);
  if (error == ArchiveError::NotAnArchive) {
    if (FindTextStart(stream).firstByte != '<') return {nullptr, ArchiveError::NotAnArchive, {}};
    // A plain page saved under an archive's name: show it as it is.
    archive->TakeWholeStreamAsPage(stream);
  } else if (error != ArchiveError::None) {
    return {nullptr, error, detail};
  }
  archive->NameRoot();
  return {std::move(archive), ArchiveError::None, {}};
}

WebArchive::~WebArchive() {
  g_clear_object(&wholeFilePage_);
  g_clear_object(&message_);
  g_clear_object(&stream_);
}

ArchiveError WebArchive::ReadMessage(GMimeStream* stream, std::string& detail) {
  gint64 start = FindTextStart(stream).offset;
  stream_ = start > 0 ? g_mime_stream_substream(stream, start, -1) : GMIME_STREAM(g_object_ref(stream));
  if (NestsDeeperThan(stream_, kDeepestNesting)) return ArchiveError::TooDeep;
  GMimeObject* top = ParseMessage();
  if (!top) return ArchiveError::NotAnArchive;
  // Such a line can only be meant as the first delimiter; otherwise the part
  // after it, often the page, would be lost in the preface.
  if (!PrefaceLine(top, DelimiterLike::OneDashOff).empty()) {
    g_autoptr(GMimeStream) repaired =
        WithDelimitersRepaired(stream_, g_mime_multipart_get_boundary(GMIME_MULTIPART(top)));
    g_set_object(&stream_, repaired);
    delimitersRepaired_ = true;
    top = ParseMessage();
    if (!top) return ArchiveError::NotAnArchive;
  }
  Index(top, std::string(kArchiveBase));
  root_ = FindRoot(top);
  if (root_) return ArchiveError::None;
  // What a delimiter written some other way hid may well have been the page.
  detail = PrefaceLine(top, DelimiterLike::Otherwise);
  if (!detail.empty()) return ArchiveError::WrongDelimiter;
  for (size_t i = 0; !root_ && i < parts_.size(); ++i)
    if (IsShowableType(parts_[i].mimeType)) root_ = &parts_[i];
  return ArchiveError::None;
}

GMimeObject* WebArchive::ParseMessage() {
  g_autoptr(GMimeParser) parser = g_mime_parser_new_with_stream(stream_);
  g_mime_parser_set_format(parser, GMIME_FORMAT_MESSAGE);
  // Parts keep pointing into the mapped file instead of being copied.
  g_mime_parser_set_persist_stream(parser, TRUE);
  g_clear_object(&message_);
  message_ = g_mime_parser_construct_message(parser, nullptr);
  return message_ ? g_mime_message_get_mime_part(message_) : nullptr;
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
    if (part.contentId.empty()) {
      g_autofree char* written = g_uri_unescape_string(location.c_str() + 4, nullptr);
      if (written) part.contentId = StripAngleBrackets(written);
    }
    location.clear();
  } else if (IsReservedScheme(scheme)) {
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
  if (SchemeOf(canonical) == "cid") {
    g_autofree char* contentId = g_uri_unescape_string(canonical.c_str() + 4, nullptr);
    return contentId ? FindByContentId(contentId) : nullptr;
  }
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

// The part as it stands in the archive, transfer encoding and all.
GBytes* Written(GMimeDataWrapper* content) {
  GMimeStream* stream = content ? g_mime_data_wrapper_get_stream(content) : nullptr;
  if (!stream) return g_bytes_new(nullptr, 0);
  g_autoptr(GMimeStream) copy = g_mime_stream_mem_new();
  g_mime_stream_reset(stream);
  g_mime_stream_write_to_stream(stream, copy);
  g_mime_stream_reset(stream);
  // The bytes outlive the copy.
  GMimeStreamMem* memory = GMIME_STREAM_MEM(copy);
  g_mime_stream_mem_set_owner(memory, FALSE);
  return g_byte_array_free_to_bytes(g_mime_stream_mem_get_byte_array(memory));
}

GMimeContentEncoding EncodingOf(GMimeDataWrapper* content) {
  return content ? g_mime_data_wrapper_get_encoding(content) : GMIME_CONTENT_ENCODING_DEFAULT;
}

}  // namespace

GBytes* WebArchive::Content(const ArchivePart& part) const {
  std::lock_guard<std::mutex> reading(reading_);
  GMimeDataWrapper* content = g_mime_part_get_content(part.mime);
  g_autoptr(GBytes) written = Written(content);
  return DecodeContent(written, EncodingOf(content));
}

GInputStream* WebArchive::ContentStream(const ArchivePart& part) const {
  std::lock_guard<std::mutex> reading(reading_);
  GMimeDataWrapper* content = g_mime_part_get_content(part.mime);
  return NewPartStream(Written(content), EncodingOf(content));
}

bool HasWebArchiveName(const std::string& filename) {
  std::string lower = LowerCase(filename.c_str());
  return g_str_has_suffix(lower.c_str(), ".mht") || g_str_has_suffix(lower.c_str(), ".mhtml");
}

bool IsWebArchive(const std::string& filename, std::string_view head) {
  if (HasWebArchiveName(filename)) return true;
  if (head.empty()) return false;
  InitGMime();
  g_autoptr(GMimeStream) stream = g_mime_stream_mem_new_with_buffer(head.data(), head.size());
  g_autoptr(GMimeStream) headers = g_mime_stream_substream(stream, FindTextStart(stream).offset, -1);
  g_autoptr(GMimeParser) parser = g_mime_parser_new_with_stream(headers);
  g_autoptr(GMimeMessage) message = g_mime_parser_construct_message(parser, nullptr);
  GMimeObject* top = message ? g_mime_message_get_mime_part(message) : nullptr;
  return top && IsType(top, "multipart", "related");
}
