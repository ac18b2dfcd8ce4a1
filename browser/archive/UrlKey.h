#pragma once
// One spelling for every URL an archive names or a page asks for, so that a
// reference written with other letter case in the scheme or host, other
// percent escapes, backslashes or a fragment still finds its part.

#include <optional>
#include <string>
#include <string_view>

// The canonical text of an absolute URL, without fragment; "" when `url` is
// not an absolute URL.
std::string CanonicalUrl(std::string_view url);

// `reference` resolved against the absolute `base`, in canonical text; ""
// when it cannot be resolved.
std::string ResolveUrl(std::string_view base, std::string_view reference);

// A canonical hierarchical URL cut into what comes before its path
// ("http://example.com", "file://", "thismessage:") and the path with query
// ("/a/b.png?x=1"). Nothing for URLs without a path that starts with "/".
struct OriginAndPath {
  std::string origin;
  std::string path;
};
std::optional<OriginAndPath> SplitAtPath(const std::string& canonicalUrl);

// A reference as its writer meant it, before any resolving: without the
// blanks around it and line breaks in it, with "/" for "\\" before its query.
std::string AsWritten(std::string_view reference);

// The scheme of an absolute URL in lower case, "" when there is none.
std::string SchemeOf(std::string_view url);

// A path from a drive, as the book's maker wrote it ("C:\Kitob\File\rasm.jpg",
// "C:/Kitob/File/rasm.jpg"), as the file: URL their system read it as; "" for anything else.
// The web view takes such a path for a URL of the scheme "c:", which leads nowhere.
std::string DrivePathAsFileUrl(std::string_view written);
