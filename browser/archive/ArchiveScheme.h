#pragma once
// Serving kitob-archive URLs: archive parts, and the pages that stand in for
// what an archive lacks or what is wrong with it.

#include <webkit/webkit.h>

void HandleArchiveRequest(WebKitURISchemeRequest* request, gpointer unused);
