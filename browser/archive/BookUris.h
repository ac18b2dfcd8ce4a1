#pragma once
// What the web view wrapper uses to show the book's pages and archives.
//
// The book's files are served through two URI schemes of our own:
// kitob-file:///<path> for ordinary files and kitob-archive://... for the
// parts of web archives (see ArchiveUrl.h). No web process extension is
// needed: everything happens in this process's scheme handlers.

#include <webkit/webkit.h>

#include <string>

// Registers the kitob-file and kitob-archive schemes on `context`. Call once,
// before the first load.
void InstallBookHandlers(WebKitWebContext* context);

// The URI to load for a local file the program navigates to; `utf8Path` uses
// "/" separators. The file's folder becomes one of the book's folders. Archives (.mht, .mhtml, or multipart/related content) get
// their root page inside the archive, other files a kitob-file URI; both
// with the letter-case rule applied. A missing file still gets a URI, whose
// load fails naming the file.
std::string UriForPath(const std::string& utf8Path);

// What the program reports as the page's name: for a local page its file name
// as on disk ("Index.html"); for any page inside an archive the archive's file
// name ("Mundarija.mht"); for pages from anywhere else, the whole URI.
std::string LocationNameForUri(const std::string& uri);
