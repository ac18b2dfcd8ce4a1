#pragma once
// The address the web view is given for a local file, and the name a file
// is shown by.

#include <string>

// For a file name in the system's encoding: archives get their root page's
// kitob-archive URL (or their entry, which tells what is wrong with them),
// other files a kitob-file URI, both with the letter-case rule applied. A
// file that is not there still gets a URI, whose load fails naming it.
std::string UriForFile(const std::string& filename);

// A file name's last component, in UTF-8, for showing.
std::string DisplayBasename(const std::string& filename);
