#pragma once
// What the book server answers to one request, before it is handed to the
// web view: so what is served can be checked without one.

#include <gio/gio.h>

#include <string>

// Moves, and never copies, the GLib values it owns.
struct Reply {
  Reply() = default;
  Reply(Reply&& other) noexcept;
  ~Reply();

  enum class Kind { Content, Failure };
  Kind kind = Kind::Failure;
  std::string contentType;         // Content: with its charset where known
  GBytes* bytes = nullptr;         // Content: from memory…
  GInputStream* stream = nullptr;  // …or read from a file
  gint64 length = -1;              // of the stream
  std::string message;             // Failure: what the web view is told went wrong
  std::string forward;             // Content: the address this page of ours leads on to
};

// Both take the bytes or the stream over.
Reply BytesReply(GBytes* bytes, std::string contentType);
Reply StreamReply(GInputStream* stream, gint64 length, std::string contentType);
// One of our own pages, in UTF-8.
Reply PageReply(const std::string& html);
// Ends the load as failed.
Reply FailureReply(std::string message);

// The Content-Type for `mimeType` read in `charset` (none when it is ""). A
// label goes into it only when it is a plain token; anything else is left
// for the text itself to declare.
std::string WithCharset(const std::string& mimeType, const std::string& charset);

// A MIME type that is safe to hand the web view: never one that would make
// it read an archive with its own loader.
std::string ServableMimeType(const std::string& mimeType);
