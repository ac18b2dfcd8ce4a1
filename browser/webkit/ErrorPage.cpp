/*
 * Builds a small self-contained HTML page that names the address that failed and the reason, both
 * passed through Escaped because either may hold markup characters.
 */
#include "ErrorPage.h"

#include <glib.h>

#include "BookAddress.h"

namespace browser {

namespace {

std::string Escaped(const std::string& text) {
  // The -1 reads up to the terminating null. GLib allocates the result, so it is copied before
  // g_free.
  gchar* escaped = g_markup_escape_text(text.c_str(), -1);
  std::string result = escaped;
  g_free(escaped);
  return result;
}

// A book file's path for the reader; other addresses as they are.
std::string Shown(const std::string& uri) {
  std::optional<BookAddress> address = ParseBookAddress(uri);
  if (!address) return uri;
  // A file name need not be valid UTF-8, which the escaping expects; the display name is, but it
  // may no longer open the file.
  gchar* utf8 = g_filename_display_name(address->file.c_str());
  std::string result = utf8;
  g_free(utf8);
  return result;
}

}  // namespace

std::string ErrorPageTitle() { return "Sahifa ochilmadi"; }

std::string ErrorPageHtml(const std::string& uri, const std::string& reason) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + ErrorPageTitle() +
         "</title></head>"
         "<body style=\"margin:0;padding:24px 32px;background:#ffffff;color:#202020;font:16px sans-serif\">"
         "<h1 style=\"font-size:22px;color:#a00000\">" + ErrorPageTitle() + "</h1>"
         "<p>This page could not be opened:</p><p><b>" + Escaped(Shown(uri)) + "</b></p>"
         "<p>" + Escaped(reason) + "</p></body></html>";
}

}  // namespace browser
