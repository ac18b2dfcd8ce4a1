#pragma once
// Films the tests and the bench play, written a frame at a time, however large.

#include <array>
#include <cstdint>
#include <filesystem>

namespace test_support {

using FilmColour = std::array<std::uint8_t, 3>;  // red, green, blue

// An AVI of `frames` uncompressed 320×240 frames, 25 a second: the first half of one colour,
// the rest of another. About 230 KB a frame.
void WriteTwoColourFilm(const std::filesystem::path& path, std::uint32_t frames, FilmColour first, FilmColour second);

}  // namespace test_support
