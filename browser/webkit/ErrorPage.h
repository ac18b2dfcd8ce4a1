#pragma once
#include <string>

namespace browser {

// The page shown in place of one that could not be opened.
std::string ErrorPageTitle();
std::string ErrorPageHtml(const std::string& uri, const std::string& reason);

}  // namespace browser
