/*
 * Sorts the addresses found in pages and rewrites file: URLs into the book's own scheme.
 * WhereItLeads gives the kind of destination, testing for the maker's machine before the scheme.
 * FileUrlAsBookAddress keeps a URL's path as it is, while MakersFileInTheBook moves what follows
 * the maker's File folder under the File folder above the page.
 */
#include "BookLinks.h"

#include <glib.h>

#include <vector>

#include "BookAddress.h"
#include "PageSchemes.h"
#include "UrlKey.h"

Destination WhereItLeads(std::string_view url) {
  if (std::string elsewhere = OtherMachinesAddress(url); !elsewhere.empty())
    return {Destination::Kind::MakersMachine, {}, elsewhere};
  const std::string scheme = SchemeOf(url);
  if (scheme == kBookScheme || book::ShownAsPage(scheme)) return {Destination::Kind::InTheBook};
  if (book::StaysInThePage(scheme)) return {Destination::Kind::InThePage};
  // A file: URL that GLib cannot turn into a file name gives null and ends as Away.
  g_autofree char* file = scheme == "file" ? g_filename_from_uri(std::string(url).c_str(), nullptr, nullptr) : nullptr;
  if (file && *file) return {Destination::Kind::LocalFile, file};
  return {};
}

std::string FileUrlAsBookAddress(std::string_view url) {
  if (SchemeOf(url) != "file") return {};
  std::string canonical = CanonicalUrl(url);
  // Drops the four letters of "file" and keeps the rest from the colon on.
  return canonical.empty() ? canonical : kBookScheme + canonical.substr(4);
}

namespace {

bool NamedFile(std::string_view name) { return g_ascii_strcasecmp(std::string(name).c_str(), "file") == 0; }

// The File folder nearest above `page`, as the book's layout finds a page's book; "" if none.
std::string FilesFolderOf(const std::string& page) {
  // Tests the name that ends at each slash, so the page's own name is never tried:
  // "/b/File/sub/p.html" tries "sub", then "File", and gives "/b/File".
  for (size_t slash = page.rfind('/'); slash != std::string::npos && slash > 0; slash = page.rfind('/', slash - 1)) {
    size_t start = page.rfind('/', slash - 1);
    if (start == std::string::npos) return {};
    if (NamedFile(std::string_view(page).substr(start + 1, slash - start - 1))) return page.substr(0, slash);
  }
  return {};
}

}  // namespace

std::string MakersFileInTheBook(std::string_view url, const std::string& page) {
  if (SchemeOf(url) != "file" || OtherMachinesAddress(url).empty()) return {};
  const std::string files = FilesFolderOf(page);
  if (files.empty()) return {};
  // Kept encoded so that the path is split before its escapes are decoded.
  g_autoptr(GUri) parsed = g_uri_parse(CanonicalUrl(url).c_str(), G_URI_FLAGS_ENCODED, nullptr);
  if (!parsed) return {};
  // Only the maker's own disk: a network path names a machine, whose File may be another's.
  const char* host = g_uri_get_host(parsed);
  const std::string_view path = g_uri_get_path(parsed);
  if ((host && *host && g_ascii_strcasecmp(host, "localhost") != 0) || path.size() < 4 || !g_ascii_isalpha(path[1]) ||
      path[2] != ':' || path[3] != '/')
    return {};
  std::vector<std::string> segments;
  g_auto(GStrv) split = g_strsplit(path.data() + 4, "/", -1);
  for (char** segment = split; *segment; ++segment) {
    g_autofree char* name = g_uri_unescape_string(*segment, nullptr);
    if (!name) return {};
    segments.emplace_back(name);
  }
  // Only a folder counts: a File with a segment after it, "" after a final "/".
  size_t beyond = segments.size();
  // `beyond` stays at the size when no File is found. "/C:/Kitob/File/sub/rasm.jpg" splits into
  // four segments and gives 2, so "/sub/rasm.jpg" is appended.
  for (size_t at = 0; at + 1 < segments.size(); ++at)
    if (NamedFile(segments[at])) beyond = at + 1;
  if (beyond == segments.size()) return {};
  std::string file = files;
  for (size_t at = beyond; at < segments.size(); ++at) {
    const std::string& name = segments[at];
    // Checked after decoding, since %2F or %5C yields a separator only then.
    if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) return {};
    if (!name.empty()) file += "/" + name;
  }
  std::string address = FormatBookAddress({BookAddress::Kind::File, file, {}, {}, {}});
  // The loop skipped the empty last segment, so a folder's final "/" is put back here.
  if (!address.empty() && segments.back().empty()) address += "/";
  return address;
}
