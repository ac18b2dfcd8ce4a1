#pragma once
// The page's context menu in the reader's language: the engine's own commands carry their
// English names.
#include <webkit/webkit.h>

void NameMenuInUzbek(WebKitContextMenu* menu);
