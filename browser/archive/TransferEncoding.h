#pragma once
// A part's transfer encoding (base64, quoted-printable, uuencode) undone.

#include <glib.h>
#include <gmime/gmime.h>

#include <string>
#include <vector>

// The bytes with `encoding` undone; the caller owns the result. Bytes with
// nothing to undo come back as they are, not copied.
GBytes* DecodeContent(GBytes* written, GMimeContentEncoding encoding);

// The transfer encoding a part is labelled with when it is none the reader knows how to undo
// (an "x-gzip64", a "base-64"): its bytes are served as they stand, encoded. "" when it has
// none, or one the reader undoes.
std::string UnknownTransferEncoding(GMimePart* part);
// Whether `written`, read as base64, holds bytes that are neither of its alphabet nor blanks:
// the decoder leaves them out, as a stricter one may not.
bool HasJunkForBase64(GBytes* written);

// The lines of a part's written text on which the lines of its decoded text begin.
class WrittenLines {
 public:
  WrittenLines() = default;
  WrittenLines(GBytes* written, GMimeContentEncoding encoding);
  // The written line, from 1, on which decoded line `line` begins: the same line with nothing
  // to undo; in quoted-printable as its soft line breaks and encoded line feeds place it; in
  // base64 and uuencode, where no written line stands for a decoded one, the first.
  int Of(int line) const;

 private:
  enum class Kind { Same, First, Mapped };
  Kind kind_ = Kind::Same;
  std::vector<int> starts_;  // Mapped: of each decoded line, the written line it begins on
};
