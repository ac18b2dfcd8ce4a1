#pragma once
// How long the reader waits on the book's medium (a CD spinning up, a network share) for one
// look before the program says that the medium does not answer, rather than leave the reader
// before a window that does nothing, or with no window at all.

// In seconds.
inline constexpr int kMediumAnswersWithin = 5;
