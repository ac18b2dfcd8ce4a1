#pragma once
// A reference of a book page resolved as the web view resolves it. A kitob-file address is
// no "special" URL to the web view (as http and file are), so the reference is resolved by
// RFC 3986 as written: a backslash stays part of the name, and what a URL may not hold is
// percent-encoded as UTF-8.

#include <string>

// The absolute URL, without its fragment; "" when it cannot be resolved.
std::string ResolveInWebView(const std::string& baseUrl, const std::string& reference);

// A page's reference as the server hands it to the view: a path from a drive as the file: URL
// its maker's system read it as, anything else as written.
std::string AsServed(const std::string& written);
