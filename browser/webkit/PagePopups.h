#pragma once
// The engine shows popups of its own over the page: a field's message, a date field's
// calendar, a short <select>'s menu, the page's menu. Made as they come, such a popup would
// grab the pointer, and the reader's first click on the toolbar would only close it; and it
// would lay out whatever text the page gave it. Here each takes no grab (a press anywhere else,
// or Escape, closes it, and the press goes on to do what it was for), keeps the reader's keys
// when the button that opened it is let go over the page, and shows what the page gave it as
// ShownText cuts it.

#include <webkit/webkit.h>

void KeepPagePopupsInBounds(WebKitWebView* view);
