#pragma once
// What a book's file is, by its MIME type, and what the web view makes of it: the server
// labels each file by this rule, and the book's check predicts the view from the same.

#include <glib.h>

#include <string>
#include <string_view>

// The MIME type of a file by its name and its first bytes (either may be left out: a null
// name, an empty head). An empty file is of the type its name says; GLib would call it a
// type of its own. `uncertain`, when given, hears whether GLib only guessed.
std::string MimeTypeOf(const char* name, std::string_view head, gboolean* uncertain = nullptr);

// A MIME type that is safe to hand the web view: never one that would make it read an
// archive with its own loader, outside the book's walls. A message (a saved letter, a
// .eml) or a multipart is therefore shown as the text it is.
std::string ServableMimeType(const std::string& mimeType);

// What a regular book file is served as: its type, made servable.
std::string ServedMimeType(const std::string& file, std::string_view head);

// What a file named as a page plainly holds instead, by its first bytes: a picture, a
// program, anything GLib is sure is no text. The viewer shows a page of ours saying so in its
// place, since the web view would show such bytes as a blank page with nothing to follow.
// "" when the name is no page's, the file is empty (which has its own page), or its bytes may
// well be a page.
std::string HeldInsteadOfAPage(const std::string& name, std::string_view head);

// Why the web view draws a picture as broken, by the type it is served as and its first
// bytes; the engine tells its decoders by the bytes, whatever the type says.
enum class BrokenPicture {
  None,    // it draws it, or may
  Empty,   // nothing to draw
  Page,    // a web page, not a picture
  Format,  // a picture in a format the engine has no decoder for: a Windows metafile, TIFF
};
BrokenPicture WhyPictureIsBroken(const std::string& servedType, std::string_view head);

// Whether a PNG, JPEG or GIF ends before its own end marker, as one cut off by a copy or a
// download that stopped does: the view draws none of it.
bool PictureEndsEarly(std::string_view bytes);

// Video and audio, which the view plays with the GStreamer decoders a reader's machine has.
bool IsMediaMimeType(std::string_view mimeType);

// Whether the view shows a reply of this (servable) type itself when a link leads to it:
// pages, pictures, text, scripts, PDF and most media (an AVI or an MPEG film it plays only
// within a page). What it does not show, it would only save;
// the viewer offers to open such a book file with the desktop's program instead.
bool ViewShows(std::string_view mimeType);
