#include "Messages.h"

#include <glib.h>

#include "GPtr.h"

std::string DisplayName(const std::string& filename) {
  return TakeString(g_filename_display_name(filename.c_str()));
}

std::string DisplayBasename(const std::string& filename) {
  return TakeString(g_filename_display_basename(filename.c_str()));
}

namespace messages {

namespace {

std::string Escaped(const std::string& text) {
  return TakeString(g_markup_escape_text(text.c_str(), -1));
}

std::string Page(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Escaped(title) +
         "</title>\n<style>body{font:16px/1.5 sans-serif;margin:2em;color:#222;background:#fff}"
         "h1{font-size:1.3em}</style></head>\n<body>" +
         body + "</body></html>\n";
}

// The script reads the target from the link, so no name has to be quoted
// into script text.
std::string Replacing(const std::string& condition) {
  return "<script>if (" + condition +
         ") location.replace(document.getElementById('target').href + location.hash);</script>";
}

}  // namespace

std::string ArchiveError(::ArchiveError error, const std::string& systemDetail) {
  switch (error) {
    case ::ArchiveError::None: return {};
    case ::ArchiveError::CannotRead: return "The file cannot be read: " + systemDetail + ".";
    case ::ArchiveError::Empty: return "The file is empty.";
    case ::ArchiveError::NotAnArchive:
      return "The file is neither a web archive nor a web page: it has no MIME headers and no HTML.";
  }
  return {};
}

std::string NoWebPage(size_t partCount) {
  return "The web archive holds no web page (no text/html part), only " + std::to_string(partCount) +
         (partCount == 1 ? " other part." : " other parts.");
}

std::string FileNotFound(const std::string& path) {
  return "File not found: " + path;
}

std::string CannotRead(const std::string& path, const std::string& systemDetail) {
  return "Cannot read " + path + ": " + systemDetail;
}

std::string FolderIsNotAPage(const std::string& path) {
  return path + " is a folder, not a page.";
}

std::string OutsideTheBook(const std::string& path) {
  return path + " lies outside the book's folder, so the book's pages may not open it.";
}

std::string ArchiveIsNotAResource(const std::string& path) {
  return path + " is a web archive; it can be opened as a page, not used inside one.";
}

std::string NotInArchive(const std::string& url, const std::string& archiveName) {
  return url + " is not in the web archive " + archiveName + ".";
}

std::string NotAnAddress(const std::string& uri) {
  return uri + " is not an address this program made.";
}

std::string ProblemPage(const std::string& fileName, const std::string& problem) {
  return Page("Cannot show " + fileName,
              "<h1>Cannot show " + Escaped(fileName) + "</h1>\n<p id=\"problem\">" + Escaped(problem) + "</p>");
}

std::string OpeningPage(const std::string& target, const std::string& targetName) {
  return Page(targetName, "<p>Opening <a id=\"target\" href=\"" + Escaped(target) + "\">" + Escaped(targetName) +
                              "</a>\xE2\x80\xA6</p>" + Replacing("true"));
}

std::string MissingPage(const std::string& url, const std::string& archiveName, const std::string& target,
                        const std::string& targetName) {
  return Page(url, "<p id=\"problem\">" + Escaped(NotInArchive(url, archiveName)) +
                       "</p>\n<p><a id=\"target\" href=\"" + Escaped(target) + "\">" + Escaped(targetName) +
                       "</a></p>" + Replacing("window === window.top"));
}

}  // namespace messages
