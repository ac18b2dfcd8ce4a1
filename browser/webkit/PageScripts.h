#pragma once
// Scripts of the viewer's own that run in every page and frame of the book before the page's
// own scripts do: they give the book's pages what the platform's web control gave them and
// this engine does not (the old engine's commonest calls, its sound and film from the book,
// its keys for going back), and the find bar's side of the page.

#include <webkit/webkit.h>

void AddPageScripts(WebKitUserContentManager* manager);

// The script world the find bar's page script runs in (scripts/FindInPage.js).
inline constexpr char kFindWorld[] = "kitob-find";
