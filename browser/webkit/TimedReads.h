#pragma once
// A file's bytes for the web view, read as it asks for them: a medium that stops answering
// partway through a file (a scratch past the first half of a picture) must not leave the
// page loading for good, with the reply's read never ending.

#include <gio/gio.h>

// `file`, read on a worker, never on the thread that asks; a read not answered within
// kMediumAnswersWithin fails the stream from then on, as a read error would. What the medium
// answers after that is thrown away: it is read into a buffer of the stream's own, never where
// the web view no longer looks.
GInputStream* WithTimedReads(GInputStream* file);
