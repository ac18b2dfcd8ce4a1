#pragma once
// A part's content as a stream that undoes its transfer encoding when it is
// first read. It holds its own copy of the part as written, so it may be read
// on any thread and outlive the archive it came from: a web view reads such
// streams on GLib's worker threads, and so decodes a page's pictures side by
// side instead of one after the other.

#include <gio/gio.h>
#include <gmime/gmime.h>

// The bytes with `encoding` undone; the caller owns the result.
GBytes* DecodeContent(GBytes* written, GMimeContentEncoding encoding);

// Takes `written` over.
GInputStream* NewPartStream(GBytes* written, GMimeContentEncoding encoding);
