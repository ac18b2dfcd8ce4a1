#pragma once
// Serving kitob-file URIs: the book's own pages, pictures, styles and
// scripts, found with the letter-case rule, so that a page written on a
// case-insensitive system finds "Rasm.JPG" when it asks for "rasm.jpg".
// Handling these ourselves, rather than letting the web view read file://
// URIs, is what lets every request of a page (not only the navigations the
// program starts) be looked up that way, and keeps archives away from the
// web view's own archive loader.

#include <webkit/webkit.h>

#include <string>

void HandleBookFileRequest(WebKitURISchemeRequest* request, gpointer unused);

// Lets the scheme serve the files in `folder` and below it. Only the folders of the pages the
// program itself opens are the book's: a page cannot read, or lead to, a file outside them,
// just as a file:// page may not read other files.
void AddBookFolder(const std::string& folder);
