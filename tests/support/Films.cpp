/*
 * Builds an AVI by hand: headers and index are made in memory, then the frames go to disk one by
 * one from one buffer a colour, so a long film costs little more memory than its index. As all
 * frames are the same size, the lengths and offsets are worked out before a frame is written.
 */
#include "Films.h"

#include <fstream>
#include <string>

namespace test_support {

void WriteTwoColourFilm(const std::filesystem::path& path, std::uint32_t frames, FilmColour first, FilmColour second) {
  // A row takes 320 * 3 = 960 bytes, a multiple of 4, so the bitmap needs no padding.
  constexpr std::uint32_t kWidth = 320, kHeight = 240, kRate = 25, kFrameSize = kWidth * kHeight * 3;
  // Copies the bytes as they lie in memory; AVI wants the low byte first, so this relies on a
  // little-endian machine.
  auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  auto chunk = [&](const std::string& id, const std::string& data) { return id + u32(data.size()) + data; };
  const std::string avih = u32(1000000 / kRate) + u32(kFrameSize * kRate) + u32(0) + u32(0x10) + u32(frames) + u32(0) +
                           u32(1) + u32(kFrameSize) + u32(kWidth) + u32(kHeight) + std::string(16, '\0');
  const std::string strh = std::string("vids") + "DIB " + u32(0) + u16(0) + u16(0) + u32(0) + u32(1) + u32(kRate) +
                           u32(0) + u32(frames) + u32(kFrameSize) + u32(0xffffffff) + u32(0) + u16(0) + u16(0) +
                           u16(kWidth) + u16(kHeight);
  const std::string strf = u32(40) + u32(kWidth) + u32(kHeight) + u16(1) + u16(24) + u32(0) + u32(kFrameSize) + u32(0) +
                           u32(0) + u32(0) + u32(0);
  const std::string hdrl =
      "hdrl" + chunk("avih", avih) + chunk("LIST", "strl" + chunk("strh", strh) + chunk("strf", strf));
  // The 4 is the word movi, the 8 a frame's id and length: two frames make 4 + 2 * 230408 =
  // 460820.
  const std::uint32_t movi = 4 + frames * (8 + kFrameSize);
  std::string index;
  // Offsets count from the word movi: frame 0 is at 4, frame 1 at 230412.
  for (std::uint32_t i = 0; i < frames; ++i)
    index += std::string("00db") + u32(0x10) + u32(4 + i * (8 + kFrameSize)) + u32(kFrameSize);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF" << u32(4 + 8 + hdrl.size() + 8 + movi + 8 + index.size()) << "AVI " << chunk("LIST", hdrl) << "LIST"
      << u32(movi) << "movi";
  std::uint32_t written = 0;
  for (const FilmColour& colour : {first, second}) {
    // Frames are stored bottom-up, blue first.
    std::string frame = "00db" + u32(kFrameSize);
    for (std::uint32_t i = 0; i < kWidth * kHeight; ++i)
      frame += {static_cast<char>(colour[2]), static_cast<char>(colour[1]), static_cast<char>(colour[0])};
    // The count runs on from one colour to the next: of 5 frames the first colour writes 2, the
    // second the other 3.
    for (const std::uint32_t half = written == 0 ? frames / 2 : frames; written < half; ++written) out << frame;
  }
  out << chunk("idx1", index);
}

}  // namespace test_support
