#include "ArchiveScheme.h"

#include <vector>

#include "ArchiveCache.h"
#include "ArchiveUrl.h"
#include "FileUris.h"
#include "Messages.h"
#include "ReferenceRewriter.h"
#include "SchemeReply.h"
#include "UrlKey.h"

namespace {

// Archive pages may use what the archive holds and inline code and data, and
// nothing from the network or the disk. Links are not fetches, so they still
// go where they lead.
constexpr char kArchivePolicy[] = "default-src kitob-archive: data: blob: 'unsafe-inline' 'unsafe-eval'";

// Pages and style sheets, unless their text is in UTF-16 or UTF-32, where
// the ASCII a reference is written in is not a run of bytes.
bool IsRewritable(const ArchivePart& part, const std::string& mimeType, GBytes* bytes) {
  if (mimeType != "text/html" && mimeType != "application/xhtml+xml" && mimeType != "text/css") return false;
  if (g_ascii_strncasecmp(part.charset.c_str(), "utf-16", 6) == 0 ||
      g_ascii_strncasecmp(part.charset.c_str(), "utf-32", 6) == 0 ||
      g_ascii_strcasecmp(part.charset.c_str(), "unicode") == 0)
    return false;
  gsize size = 0;
  const guchar* data = static_cast<const guchar*>(g_bytes_get_data(bytes, &size));
  bool wideByteOrderMark = size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
  return !wideByteOrderMark;
}

// A charset label goes into the content type as it is only when it is a
// plain token; anything else is left for the page itself to declare.
std::string ContentType(const ArchivePart& part, const std::string& mimeType) {
  if (part.charset.empty()) return mimeType;
  for (char c : part.charset)
    if (!g_ascii_isalnum(c) && c != '-' && c != '_' && c != '.' && c != ':') return mimeType;
  return mimeType + "; charset=" + part.charset;
}

void ServePart(WebKitURISchemeRequest* request, const WebArchive& archive, const ArchivePart& part,
               const std::string& archivePath) {
  BytesPtr bytes = archive.Content(part);
  std::string mimeType = ServableMimeType(part.mimeType);
  if (IsRewritable(part, mimeType, bytes.get())) {
    gsize size = 0;
    const char* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    std::string text = RewriteReferences(std::string_view(data ? data : "", size), archive, archivePath);
    bytes.reset(g_bytes_new(text.data(), text.size()));
  }
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy", kArchivePolicy);
  ReplyWithBytes(request, bytes.get(), ContentType(part, mimeType), headers);
}

std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> segments;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) segments.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return segments;
}

// `target` written relative to the folder `base` (both paths from "/").
std::string RelativePath(const std::string& base, const std::string& target) {
  std::vector<std::string> from = Segments(base.substr(0, base.rfind('/') + 1));
  std::vector<std::string> to = Segments(target);
  size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string relative;
  for (size_t i = common; i < from.size(); ++i) relative += "../";
  for (size_t i = common; i < to.size(); ++i) relative += to[i] + (i + 1 < to.size() ? "/" : "");
  return relative;
}

// Where a page the archive does not hold is looked for: a link written
// relative to an archive page means a file beside the archive, as it was
// beside the page when the archive was saved. The root page's folder stands
// for the archive's folder. (Once the web view has resolved a reference
// there is no telling whether it was written relatively; an absolute link
// into the root's own site is taken the same way.)
std::string FileBesideArchive(const WebArchive& archive, const ArchiveUrl& url) {
  std::string base = "/";
  if (const ArchivePart* root = archive.Root())
    if (std::optional<OriginAndPath> split = SplitAtPath(root->location); split && split->origin == url.origin)
      base = split->path.substr(0, split->path.find('?'));
  std::string relative = RelativePath(base, url.path.substr(0, url.path.find('?')));
  std::string unescaped = TakeString(g_uri_unescape_string(relative.c_str(), "/"));
  std::string folder = TakeString(g_path_get_dirname(url.archivePath.c_str()));
  return TakeString(g_canonicalize_filename((unescaped.empty() ? relative : unescaped).c_str(), folder.c_str()));
}

// Where an outside link goes: its own address, except that local files are
// opened the way the program opens them.
std::string OutsideTarget(const std::string& original) {
  if (SchemeOf(original) != "file") return original;
  std::string filename = TakeString(g_filename_from_uri(original.c_str(), nullptr, nullptr));
  return filename.empty() ? original : UriForFile(filename);
}

void ServeEntry(WebKitURISchemeRequest* request, const WebArchive& archive, const std::string& archivePath) {
  std::string root = archive.Root() ? ServedUrlOf(archivePath, *archive.Root()) : std::string();
  if (root.empty())
    return ReplyWithPage(
        request, messages::ProblemPage(DisplayBasename(archivePath), messages::NoWebPage(archive.Parts().size())));
  ReplyWithPage(request, messages::OpeningPage(root, DisplayBasename(archivePath)));
}

}  // namespace

void HandleArchiveRequest(WebKitURISchemeRequest* request, gpointer) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::optional<ArchiveUrl> url = ParseArchiveUrl(uri);
  if (!url) return ReplyNotFound(request, messages::NotAnAddress(uri));
  const std::string archiveName = DisplayBasename(url->archivePath);
  const bool document = AsksForDocument(request);

  if (url->kind == ArchiveUrl::Kind::Outside) {
    std::string original = OriginalUrl(*url);
    if (!document) return ReplyNotFound(request, messages::NotInArchive(original, archiveName));
    return ReplyWithPage(request, messages::MissingPage(original, archiveName, OutsideTarget(original), original));
  }

  if (!g_file_test(url->archivePath.c_str(), G_FILE_TEST_EXISTS))
    return ReplyNotFound(request,
                         messages::FileNotFound(TakeString(g_filename_display_name(url->archivePath.c_str()))));
  CachedArchive cached = OpenCachedArchive(url->archivePath);
  if (!cached.archive) {
    std::string problem = messages::ArchiveError(cached.error, cached.detail);
    if (!document) return ReplyNotFound(request, problem);
    return ReplyWithPage(request, messages::ProblemPage(archiveName, problem));
  }
  const WebArchive& archive = *cached.archive;

  const ArchivePart* part = nullptr;
  std::string asked;
  switch (url->kind) {
    case ArchiveUrl::Kind::Entry: return ServeEntry(request, archive, url->archivePath);
    case ArchiveUrl::Kind::Part:
      asked = OriginalUrl(*url);
      part = archive.FindByLocation(asked);
      break;
    case ArchiveUrl::Kind::ContentId: {
      std::string id = TakeString(g_uri_unescape_string(url->path.c_str() + 1, nullptr));
      asked = "cid:" + id;
      part = archive.FindByContentId(id);
      break;
    }
    case ArchiveUrl::Kind::Outside: break;
  }
  if (part) return ServePart(request, archive, *part, url->archivePath);
  if (!document) return ReplyNotFound(request, messages::NotInArchive(asked, archiveName));
  // A cid: names nothing on disk.
  if (url->kind == ArchiveUrl::Kind::ContentId)
    return ReplyWithPage(request, messages::ProblemPage(archiveName, messages::NotInArchive(asked, archiveName)));
  std::string beside = FileBesideArchive(archive, *url);
  ReplyWithPage(request, messages::MissingPage(asked, archiveName, UriForFile(beside), DisplayBasename(beside)));
}
