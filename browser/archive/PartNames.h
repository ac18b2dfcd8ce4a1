#pragma once
// The names an archive's part is known by, read from its headers the way
// their writers meant them: folded anywhere, in angle brackets or not, a
// Content-ID written as a cid: Content-Location.

#include <gmime/gmime.h>

#include <optional>
#include <string>
#include <string_view>

// Every pair, so that an id that is looked up again as it was stored ends
// up the same: "<<a@b>>" would otherwise be stored as "<a@b>" and looked up
// as "a@b".
std::string StripAngleBrackets(std::string_view id);

// The longest header text read as a name.
inline constexpr size_t kLongestName = 64 * 1024;

// A header's text with its folding undone, "" for an empty one, nothing when
// there is none or it is longer than kLongestName.
std::optional<std::string> UnfoldedName(GMimeObject* object, const char* name);

// Without angle brackets; "" when there is none.
std::string ContentIdOf(GMimeObject* object);

// The Content-ID the canonical cid: URL `cidUrl` names, without angle
// brackets; "" when it names none.
std::string ContentIdOfCidUrl(const std::string& cidUrl);
