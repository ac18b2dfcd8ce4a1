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

// Video and audio, which the view plays with the GStreamer decoders a reader's machine has.
bool IsMediaMimeType(std::string_view mimeType);

// Whether the view shows a reply of this (servable) type itself when a link leads to it:
// pages, pictures, text, scripts, PDF and media. What it does not show, it would only save;
// the viewer offers to open such a book file with the desktop's program instead.
bool ViewShows(std::string_view mimeType);
