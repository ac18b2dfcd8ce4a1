#pragma once
// Handing the book server's replies to the web view.

#include <webkit/webkit.h>

#include "Reply.h"

// Whether the request is for a document (the whole view's or a frame's), as
// opposed to an image, style sheet, script or a script's own fetch.
bool AsksForDocument(WebKitURISchemeRequest* request);

void Send(WebKitURISchemeRequest* request, Reply reply);
