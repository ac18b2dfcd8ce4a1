#pragma once
// A part's transfer encoding (base64, quoted-printable, uuencode) undone.

#include <glib.h>
#include <gmime/gmime.h>

#include <string>

// The bytes with `encoding` undone; the caller owns the result. Bytes with
// nothing to undo come back as they are, not copied.
GBytes* DecodeContent(GBytes* written, GMimeContentEncoding encoding);

// The transfer encoding a part is labelled with when it is none the reader knows how to undo
// (an "x-gzip64", a "base-64"): its bytes are served as they stand, encoded. "" when it has
// none, or one the reader undoes.
std::string UnknownTransferEncoding(GMimePart* part);
