#pragma once
// The web view's own menu of a <select> lays out every one of its rows on the window's thread
// before it shows: a few hundred open at once, a hundred thousand, or a thousand of ten
// thousand characters each, hold the window for good. Such a menu is shown as a list that
// makes only the rows in sight, and picks as the menu does.

#include <webkit/webkit.h>

void ListLongOptionMenus(WebKitWebView* view);
