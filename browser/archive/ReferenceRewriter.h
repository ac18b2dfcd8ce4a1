#pragma once
// The references in an archive's pages and style sheets, pointed at the
// archive.
//
// The web view would resolve a relative reference against the part's own
// address, which keeps the part's original path; but a "../" too many
// climbs out of that address, and an archive's maker may have named a part
// by the very words the page wrote. Absolute http, https and file
// references, cid: references, and references written from the root of a
// site ("/a.png", "//host/a.png") it would take out of the archive. So all
// of them are rewritten in the text before the web view sees it. A
// <base href> is such a reference too, so what is written relative to it
// stays in the archive as well. This is simpler and surer than redirecting
// requests from a web process extension: there is no module to build,
// install and keep in step, and the web view never even sees an outside
// address it could look up or preconnect to. Whatever a script puts together
// at run time is stopped by the Content-Security-Policy pages are served with.
//
// A path from a drive ("C:\Kitob\File\rasm.jpg") is taken as the file: URL its maker's
// system read it as.
//
// Only URLs that stand where a URL is expected are rewritten: right after a
// quote, "=", "(" or "," (srcset), so a page's visible text keeps its words;
// a reference from a site's root only right after a quote or "url(", so that
// a script's regular expressions and divisions keep their slashes; a
// relative reference only in the attributes that name what a page uses or
// links to (src, href, background, lowsrc, dynsrc, data, poster) and in CSS
// url(), resolved against the page's base. A link to a page the archive
// lacks can so lead straight to the file beside the archive. The text
// is taken as ASCII-compatible (UTF-16 pages are converted before).

#include <functional>
#include <string>
#include <string_view>

// One reference found in the text: its absolute URL without the fragment
// (resolved against the part's own location when written from a site's
// root), and whether it was written as an absolute URL (a <base href> is
// not: what it stands for is written relatively).
struct Reference {
  std::string url;
  bool absolute;
  bool link = false;  // a relative link the reader follows (<a href>, <area href>)
  // For a relative reference, the reference as the page wrote it (without
  // its fragment, as AsWritten() spells it): an archive's maker may have
  // named the part it stands for by exactly these words.
  std::string written = {};
  bool base = false;       // the page's <base href>
  bool underBase = false;  // written relatively, and resolved against the page's <base href>
};

// Whether an absolute reference of `scheme` (as SchemeOf() gives it) is pointed into the
// archive; any other is left as written.
bool IsPointedIntoTheArchive(std::string_view scheme);

// `text` with each such reference replaced by what `addressOf` gives for it;
// a reference for which it gives "" stays as it is. The fragment is put back
// after the address.
std::string RewriteReferences(std::string_view text, const std::string& location,
                              const std::function<std::string(const Reference&)>& addressOf);

// The same for a page, in its markup only (PageMarkup.h): its text, comments and scripts keep
// their words.
std::string RewritePageReferences(std::string_view page, const std::string& location,
                                  const std::function<std::string(const Reference&)>& addressOf);
