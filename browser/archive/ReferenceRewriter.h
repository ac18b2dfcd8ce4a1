#pragma once
// Absolute references in an archive's pages and style sheets, pointed at the
// archive.
//
// Relative and root-relative references need nothing: the web view resolves
// them against the part's own kitob-archive URL. Absolute http, https and
// file references and cid: references it would take elsewhere, so they are
// rewritten in the text before the web view sees it. This is simpler and
// surer than redirecting requests from a web process extension: there is no
// module to build, install and keep in step, and the web view never even sees
// an outside address it could look up or preconnect to. Whatever a script
// puts together at run time is stopped by the Content-Security-Policy the
// pages are served with.
//
// Only URLs that stand where a URL is expected are rewritten: right after a
// quote, "=", "(" or "," (srcset), so a page's visible text keeps its words.
// The bytes are taken as ASCII-compatible; a page in UTF-16 keeps its
// absolute references, and the policy blocks them.

#include <string>
#include <string_view>

#include "WebArchive.h"

// `text` with each absolute reference that an archive part answers to
// replaced by that part's served URL, and each other absolute http, https or
// file reference by an Outside address, which a link follows to its original
// place and anything else finds missing.
std::string RewriteReferences(std::string_view text, const WebArchive& archive, const std::string& archivePath);
