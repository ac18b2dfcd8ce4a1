#include "WebArchive.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "UrlKey.h"

namespace {

void InitGMime() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

std::string LowerCase(const char* text) {
  return TakeString(g_ascii_strdown(text, -1));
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

// Of the versions in a multipart/alternative, the last one with a web page in
// it (the last is the one its writer preferred); null when none has one.
GMimeObject* PreferredAlternative(GMimeMultipart* alternative) {
  for (int i = g_mime_multipart_get_count(alternative) - 1; i >= 0; --i) {
    GMimeObject* version = g_mime_multipart_get_part(alternative, i);
    if (ContainsHtml(version)) return version;
  }
  return nullptr;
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
  if (labelled)
    type = LowerCase(TakeString(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object))).c_str());
  if (labelled && type != "application/octet-stream") return type;
  // Such a part is named after its file, and the file's extension says more.
  const char* filename = g_mime_part_get_filename(part);
  std::string name = filename ? filename : location;
  if (name.empty()) return type;
  gboolean uncertain = FALSE;
  std::string contentType = TakeString(g_content_type_guess(name.c_str(), nullptr, 0, &uncertain));
  std::string guessed = TakeString(g_content_type_get_mime_type(contentType.c_str()));
  return uncertain || guessed.empty() || guessed == "application/octet-stream" ? type : guessed;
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

}  // namespace

WebArchive::Opened WebArchive::Open(const std::string& filename) {
  InitGMime();
  int fd = open(filename.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {nullptr, ArchiveError::CannotRead, g_strerror(errno)};
  struct stat info;
  if (fstat(fd, &info) != 0) {
    std::string why = g_strerror(errno);
    close(fd);
    return {nullptr, ArchiveError::CannotRead, why};
  }
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    return {nullptr, ArchiveError::CannotRead, g_strerror(S_ISDIR(info.st_mode) ? EISDIR : EINVAL)};
  }
  if (info.st_size == 0) {
    close(fd);
    return {nullptr, ArchiveError::Empty, {}};
  }
  GMimeStream* mapped = g_mime_stream_mmap_new(fd, PROT_READ, MAP_PRIVATE);
  if (!mapped) {
    std::string why = g_strerror(errno);
    close(fd);
    return {nullptr, ArchiveError::CannotRead, why};
  }
  GObjectPtr<GMimeStream> stream(mapped);  // closes fd
  return FromStream(stream.get());
}

WebArchive::Opened WebArchive::FromStream(GMimeStream* stream) {
  InitGMime();
  if (g_mime_stream_length(stream) == 0) return {nullptr, ArchiveError::Empty, {}};
  std::unique_ptr<WebArchive> archive(new WebArchive());
  if (!archive->ReadMessage(stream)) {
    if (FindTextStart(stream).firstByte != '<') return {nullptr, ArchiveError::NotAnArchive, {}};
    // A plain page saved under an archive's name: show it as it is.
    archive->TakeWholeStreamAsPage(stream);
  }
  archive->NameRoot();
  return {std::move(archive), ArchiveError::None, {}};
}

bool WebArchive::ReadMessage(GMimeStream* stream) {
  gint64 start = FindTextStart(stream).offset;
  stream_.reset(start > 0 ? g_mime_stream_substream(stream, start, -1) : GMIME_STREAM(g_object_ref(stream)));
  GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream_.get()));
  g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
  // Parts keep pointing into the mapped file instead of being copied.
  g_mime_parser_set_persist_stream(parser.get(), TRUE);
  message_.reset(g_mime_parser_construct_message(parser.get(), nullptr));
  if (!message_) return false;
  GMimeObject* top = g_mime_message_get_mime_part(message_.get());
  if (!top) return false;
  Index(top, std::string(kArchiveBase));
  root_ = FindRoot(top);
  return true;
}

void WebArchive::TakeWholeStreamAsPage(GMimeStream* stream) {
  stream_.reset(GMIME_STREAM(g_object_ref(stream)));
  wholeFilePage_.reset(g_mime_part_new_with_type("text", "html"));
  GObjectPtr<GMimeDataWrapper> content(
      g_mime_data_wrapper_new_with_stream(stream_.get(), GMIME_CONTENT_ENCODING_DEFAULT));
  g_mime_part_set_content(wholeFilePage_.get(), content.get());
  Add(wholeFilePage_.get(), {});
  root_ = &parts_.front();
}

// Every part's Content-Location is resolved against the nearest base around
// it: its own Content-Base, else the Content-Location or Content-Base of the
// enclosing multipart, up to the message, else "thismessage:/".
void WebArchive::Index(GMimeObject* object, const std::string& base) {
  std::string ownBase = base;
  if (const char* contentBase = g_mime_object_get_header(object, "Content-Base")) {
    std::string resolved = ResolveUrl(base, contentBase);
    if (!resolved.empty()) ownBase = resolved;
  }
  std::string location;
  if (const char* written = g_mime_object_get_header(object, "Content-Location"))
    location = ResolveUrl(ownBase, written);

  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    std::string childBase = location.empty() || SchemeOf(location) == "cid" ? ownBase : location;
    if (IsType(object, "multipart", "alternative")) {
      // Only the web page version: its text/plain twin must never stand in for it.
      if (GMimeObject* version = PreferredAlternative(multipart)) {
        Index(version, childBase);
        return;
      }
    }
    for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
      Index(g_mime_multipart_get_part(multipart, i), childBase);
  } else if (GMIME_IS_PART(object)) {
    Add(GMIME_PART(object), std::move(location));
  }
}

void WebArchive::Add(GMimePart* mime, std::string location) {
  ArchivePart part;
  part.mime = mime;
  GMimeObject* object = GMIME_OBJECT(mime);
  if (const char* id = g_mime_object_get_content_id(object)) part.contentId = StripAngleBrackets(id);
  std::string scheme = SchemeOf(location);
  if (scheme == "cid") {
    // Some writers name a part "cid:..." in its Content-Location instead.
    if (part.contentId.empty())
      part.contentId = StripAngleBrackets(TakeString(g_uri_unescape_string(location.c_str() + 4, nullptr)));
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
    GMimeObject* version = PreferredAlternative(multipart);
    return version ? FindRoot(version) : nullptr;
  }
  if (IsType(object, "multipart", "related")) {
    if (const char* start = g_mime_object_get_content_type_parameter(object, "start")) {
      std::string wanted = StripAngleBrackets(start);
      for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
        GMimeObject* child = g_mime_multipart_get_part(multipart, i);
        const char* id = g_mime_object_get_content_id(child);
        if (id && StripAngleBrackets(id) == wanted) {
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
  if (SchemeOf(canonical) == "cid")
    return FindByContentId(TakeString(g_uri_unescape_string(canonical.c_str() + 4, nullptr)));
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

const ArchivePart* WebArchive::FindByContentId(std::string_view contentId) const {
  auto found = byContentId_.find(StripAngleBrackets(contentId));
  return found == byContentId_.end() ? nullptr : &parts_[found->second];
}

BytesPtr WebArchive::Content(const ArchivePart& part) const {
  GMimeDataWrapper* content = g_mime_part_get_content(part.mime);
  if (!content) return BytesPtr(g_bytes_new(nullptr, 0));
  GObjectPtr<GMimeStream> decoded(g_mime_stream_mem_new());
  g_mime_data_wrapper_write_to_stream(content, decoded.get());
  GMimeStreamMem* memory = GMIME_STREAM_MEM(decoded.get());
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(memory);
  g_mime_stream_mem_set_owner(memory, FALSE);
  decoded.reset();
  return BytesPtr(g_byte_array_free_to_bytes(bytes));
}

bool HasWebArchiveName(const std::string& filename) {
  std::string lower = LowerCase(filename.c_str());
  return g_str_has_suffix(lower.c_str(), ".mht") || g_str_has_suffix(lower.c_str(), ".mhtml");
}

bool IsWebArchiveFile(const std::string& filename) {
  if (HasWebArchiveName(filename)) return true;
  InitGMime();
  // Only the headers matter; the first 64 KB hold them for any real archive.
  GObjectPtr<GFile> file(g_file_new_for_path(filename.c_str()));
  GObjectPtr<GFileInputStream> input(g_file_read(file.get(), nullptr, nullptr));
  if (!input) return false;
  char head[64 * 1024];
  gsize length = 0;
  if (!g_input_stream_read_all(G_INPUT_STREAM(input.get()), head, sizeof head, &length, nullptr, nullptr) ||
      length == 0)
    return false;
  GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(head, length));
  GObjectPtr<GMimeStream> headers(g_mime_stream_substream(stream.get(), FindTextStart(stream.get()).offset, -1));
  GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(headers.get()));
  GObjectPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
  GMimeObject* top = message ? g_mime_message_get_mime_part(message.get()) : nullptr;
  return top && IsType(top, "multipart", "related");
}
