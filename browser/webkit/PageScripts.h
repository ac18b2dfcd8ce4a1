#pragma once
// Scripts of the viewer's own that run in every page and frame of the book before the page's
// own scripts do: they give the book's pages what the platform's web control gave them and
// this engine does not (the old engine's commonest calls, its sound and film from the book),
// hand the engine the keys a page lets through, and are the find bar's side of the page.

#include <webkit/webkit.h>

#include <optional>
#include <string>

#include "Types.h"

// The name of the user content manager's message that carries a key a page let through.
inline constexpr const char* kPageKeysHandler = "kitobKey";
// The message that says the page closed its window at the reader's click or key.
inline constexpr const char* kWindowCloseHandler = "kitobClose";

void AddPageScripts(WebKitUserContentManager* manager, const std::string& mediaBase);

// Brings the keyboard to the page's first control, or its last (PageKeys.js).
void EnterPage(WebKitWebView* view, bool atStart);

// The key a page's message names; nothing for a message of any other form.
std::optional<vcl::TKeyPress> PageKeyOf(JSCValue* pressed);

// The script world the find bar's page script runs in (scripts/FindInPage.js).
inline constexpr char kFindWorld[] = "kitob-find";
