#pragma once
// A part's transfer encoding (base64, quoted-printable, uuencode) undone.

#include <glib.h>
#include <gmime/gmime.h>

// The bytes with `encoding` undone; the caller owns the result. Bytes with
// nothing to undo come back as they are, not copied.
GBytes* DecodeContent(GBytes* written, GMimeContentEncoding encoding);
