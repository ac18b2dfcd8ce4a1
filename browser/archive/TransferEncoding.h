#pragma once
// A part's transfer encoding (base64, quoted-printable, uuencode) undone.

#include <glib.h>
#include <gmime/gmime.h>

#include <memory>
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

// A place in a text: its line and column from 1, as an editor shows them; column 0 where no
// column stands for it, line 0 where nothing does.
struct TextPlace {
  int line = 0;
  int column = 0;
  bool operator==(const TextPlace&) const = default;
};

// Where the places of a part's decoded text stand in its written text.
class WrittenPlaces {
 public:
  WrittenPlaces() = default;
  WrittenPlaces(GBytes* written, GMimeContentEncoding encoding);
  // Where decoded `line` and `column` (0 when not known) stand: the same place with nothing to
  // undo; in quoted-printable as its soft line breaks and escapes place them, so a reference
  // deep in a long decoded line is on the written line that holds it; in base64 and uuencode,
  // where nothing written stands for one decoded character, the first line.
  TextPlace Of(int line, int column) const;

 private:
  enum class Kind { Same, First, Mapped };
  Kind kind_ = Kind::Same;
  // Mapped: the text both ways, and where each written line's decoded bytes begin.
  std::shared_ptr<GBytes> written_;
  std::string decoded_;
  std::vector<size_t> decodedLines_;  // where each decoded line begins in decoded_
  struct Piece {
    size_t decoded;  // where its bytes begin in decoded_
    size_t written;  // where the written line begins
    int line;        // the written line, from 1
  };
  std::vector<Piece> pieces_;  // of the written lines that decode to anything
};
