#pragma once
// Answering the web view's requests for our schemes.

#include <webkit/webkit.h>

#include <string>

// Whether the request is for a document (the whole view's or a frame's), as
// opposed to an image, style sheet, script or a script's own fetch.
bool AsksForDocument(WebKitURISchemeRequest* request);

// A MIME type that is safe to hand the web view: never one that would make
// it read an archive with its own loader.
std::string ServableMimeType(const std::string& mimeType);

// `headers` may be null; the reply takes them.
void ReplyWithBytes(WebKitURISchemeRequest* request, GBytes* bytes, const std::string& contentType,
                    SoupMessageHeaders* headers);
void ReplyWithStream(WebKitURISchemeRequest* request, GInputStream* stream, gint64 length,
                     const std::string& contentType);
// One of our own pages (problems, redirections) in UTF-8.
void ReplyWithPage(WebKitURISchemeRequest* request, const std::string& html);
// Ends the load as failed; the web view reports `message`.
void ReplyNotFound(WebKitURISchemeRequest* request, const std::string& message);
