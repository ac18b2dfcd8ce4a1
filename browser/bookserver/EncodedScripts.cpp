#include "EncodedScripts.h"

#include <glib.h>

#include <array>
#include <utility>

namespace {

constexpr std::string_view kBlockStart = "#@~^";
constexpr std::string_view kBlockEnd = "^#~@";
// The length before the text and the checksum after it: each four bytes in base64, eight
// characters ending in "==".
constexpr size_t kNumberSize = 8;

// For each character the encoder writes, the three it may stand for; which of them it is goes
// by the character's place in the script (kColumnAt). Characters not listed stand for
// themselves.
constexpr std::pair<unsigned char, const char*> kDecodings[] = {
    {0x09, "\x57\x6E\x7B"}, {0x20, "\x2E\x2D\x32"}, {0x21, "\x47\x75\x30"}, {0x22, "\x7A\x52\x21"},
    {0x23, "\x56\x60\x29"}, {0x24, "\x42\x71\x5B"}, {0x25, "\x6A\x5E\x38"}, {0x26, "\x2F\x49\x33"},
    {0x27, "\x26\x5C\x3D"}, {0x28, "\x49\x62\x58"}, {0x29, "\x41\x7D\x3A"}, {0x2A, "\x34\x29\x35"},
    {0x2B, "\x32\x36\x65"}, {0x2C, "\x5B\x20\x39"}, {0x2D, "\x76\x7C\x5C"}, {0x2E, "\x72\x7A\x56"},
    {0x2F, "\x43\x7F\x73"}, {0x30, "\x38\x6B\x66"}, {0x31, "\x39\x63\x4E"}, {0x32, "\x70\x33\x45"},
    {0x33, "\x45\x2B\x6B"}, {0x34, "\x68\x68\x62"}, {0x35, "\x71\x51\x59"}, {0x36, "\x4F\x66\x78"},
    {0x37, "\x09\x76\x5E"}, {0x38, "\x62\x31\x7D"}, {0x39, "\x44\x64\x4A"}, {0x3A, "\x23\x54\x6D"},
    {0x3B, "\x75\x43\x71"}, {0x3D, "\x7E\x3A\x60"}, {0x3F, "\x5E\x7E\x53"}, {0x41, "\x77\x45\x42"},
    {0x42, "\x4A\x2C\x27"}, {0x43, "\x61\x2A\x48"}, {0x44, "\x5D\x74\x72"}, {0x45, "\x22\x27\x75"},
    {0x46, "\x4B\x37\x31"}, {0x47, "\x6F\x44\x37"}, {0x48, "\x4E\x79\x4D"}, {0x49, "\x3B\x59\x52"},
    {0x4A, "\x4C\x2F\x22"}, {0x4B, "\x50\x6F\x54"}, {0x4C, "\x67\x26\x6A"}, {0x4D, "\x2A\x72\x47"},
    {0x4E, "\x7D\x6A\x64"}, {0x4F, "\x74\x39\x2D"}, {0x50, "\x54\x7B\x20"}, {0x51, "\x2B\x3F\x7F"},
    {0x52, "\x2D\x38\x2E"}, {0x53, "\x2C\x77\x4C"}, {0x54, "\x30\x67\x5D"}, {0x55, "\x6E\x53\x7E"},
    {0x56, "\x6B\x47\x6C"}, {0x57, "\x66\x34\x6F"}, {0x58, "\x35\x78\x79"}, {0x59, "\x25\x5D\x74"},
    {0x5A, "\x21\x30\x43"}, {0x5B, "\x64\x23\x26"}, {0x5C, "\x4D\x5A\x76"}, {0x5D, "\x52\x5B\x25"},
    {0x5E, "\x63\x6C\x24"}, {0x5F, "\x3F\x48\x2B"}, {0x60, "\x7B\x55\x28"}, {0x61, "\x78\x70\x23"},
    {0x62, "\x29\x69\x41"}, {0x63, "\x28\x2E\x34"}, {0x64, "\x73\x4C\x09"}, {0x65, "\x59\x21\x2A"},
    {0x66, "\x33\x24\x44"}, {0x67, "\x7F\x4E\x3F"}, {0x68, "\x6D\x50\x77"}, {0x69, "\x55\x09\x3B"},
    {0x6A, "\x53\x56\x55"}, {0x6B, "\x7C\x73\x69"}, {0x6C, "\x3A\x35\x61"}, {0x6D, "\x5F\x61\x63"},
    {0x6E, "\x65\x4B\x50"}, {0x6F, "\x46\x58\x67"}, {0x70, "\x58\x3B\x51"}, {0x71, "\x31\x57\x49"},
    {0x72, "\x69\x22\x4F"}, {0x73, "\x6C\x6D\x46"}, {0x74, "\x5A\x4D\x68"}, {0x75, "\x48\x25\x7C"},
    {0x76, "\x27\x28\x36"}, {0x77, "\x5C\x46\x70"}, {0x78, "\x3D\x4A\x6E"}, {0x79, "\x24\x32\x7A"},
    {0x7A, "\x79\x41\x2F"}, {0x7B, "\x37\x3D\x5F"}, {0x7C, "\x60\x5F\x4B"}, {0x7D, "\x51\x4F\x5A"},
    {0x7E, "\x20\x42\x2C"}, {0x7F, "\x36\x65\x57"},
};

constexpr std::array<unsigned char, 64> kColumnAt = {0, 1, 2, 0, 1, 2, 1, 2, 2, 1, 2, 1, 0, 2, 1, 2, 0, 2, 1, 2, 0, 0,
                                                     1, 2, 2, 1, 0, 2, 1, 2, 2, 1, 0, 0, 2, 1, 2, 1, 2, 0, 2, 0, 0, 1,
                                                     2, 0, 2, 1, 0, 2, 1, 2, 0, 0, 1, 2, 2, 0, 0, 1, 2, 0, 2, 1};

using Decodings = std::array<std::array<char, 3>, 128>;

constexpr Decodings MakeDecodings() {
  Decodings table{};
  for (auto [written, meant] : kDecodings)
    for (size_t column = 0; column < 3; ++column) table[written][column] = meant[column];
  return table;
}

constexpr Decodings kDecodingTable = MakeDecodings();

// What "@" and the character after it stand for: the encoder keeps these out of its text.
std::optional<char> Escaped(char c) {
  switch (c) {
    case '&': return '\n';
    case '#': return '\r';
    case '*': return '>';
    case '!': return '<';
    case '$': return '@';
    default: return std::nullopt;
  }
}

std::string DecodeText(std::string_view text) {
  std::string script;
  size_t place = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    std::optional<char> escaped = c == '@' && at + 1 < text.size() ? Escaped(text[at + 1]) : std::nullopt;
    if (escaped) {
      script += *escaped;
      ++at;
    } else if (c < 128 && kDecodingTable[c][0]) {
      script += kDecodingTable[c][kColumnAt[place % kColumnAt.size()]];
    } else {
      script += static_cast<char>(c);
    }
    // A character beyond ASCII (a letter of the page's own code page, or a byte of one in
    // UTF-8) was never encoded and takes no place.
    if (c < 128) ++place;
  }
  return script;
}

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
  return at <= text.size() && text.size() - at >= prefix.size() &&
         g_ascii_strncasecmp(text.data() + at, prefix.data(), prefix.size()) == 0;
}

// `word` starts with a character that has no letter case.
size_t FindNoCase(std::string_view text, std::string_view word, size_t from) {
  for (size_t at = text.find(word[0], from); at != std::string_view::npos; at = text.find(word[0], at + 1))
    if (StartsWithNoCase(text, at, word)) return at;
  return std::string_view::npos;
}

// The script element's start tag with its language (or type) named without ".Encode", or
// nothing where it names no encoded language.
std::optional<std::string> PlainLanguage(std::string_view tag) {
  constexpr std::string_view kEncoded = ".encode";
  std::string plain;
  size_t copied = 0;
  for (size_t at = FindNoCase(tag, kEncoded, 0); at != std::string_view::npos; at = FindNoCase(tag, kEncoded, at + 1)) {
    if (at < 6 || !StartsWithNoCase(tag, at - 6, "script")) continue;
    plain.append(tag, copied, at - copied);
    copied = at + kEncoded.size();
  }
  if (copied == 0) return std::nullopt;
  plain.append(tag, copied);
  return plain;
}

// The script's text with each encoded block in it decoded; a block cut short stays as it is.
std::string DecodedBlocks(std::string_view script) {
  std::string out;
  size_t copied = 0;
  for (size_t start = script.find(kBlockStart); start != std::string_view::npos;
       start = script.find(kBlockStart, copied)) {
    size_t end = script.find(kBlockEnd, start + kBlockStart.size());
    if (end == std::string_view::npos) break;
    end += kBlockEnd.size();
    std::string_view block = script.substr(start, end - start);
    std::optional<std::string> decoded = DecodeScriptBlock(block);
    out.append(script, copied, start - copied);
    out += decoded ? *decoded : std::string(block);
    copied = end;
  }
  out.append(script, copied);
  return out;
}

}  // namespace

std::optional<std::string> DecodeScriptBlock(std::string_view block) {
  const size_t framing = kBlockStart.size() + 2 * kNumberSize + kBlockEnd.size();
  if (block.size() < framing || !block.starts_with(kBlockStart) || !block.ends_with(kBlockEnd)) return std::nullopt;
  std::string_view length = block.substr(kBlockStart.size(), kNumberSize);
  std::string_view checksum = block.substr(block.size() - kBlockEnd.size() - kNumberSize, kNumberSize);
  if (!length.ends_with("==") || !checksum.ends_with("==")) return std::nullopt;
  return DecodeText(block.substr(kBlockStart.size() + kNumberSize, block.size() - framing));
}

std::string DecodeEncodedScripts(std::string_view page) {
  std::string out;
  size_t copied = 0;
  for (size_t at = FindNoCase(page, "<script", 0); at != std::string_view::npos;
       at = FindNoCase(page, "<script", at + 1)) {
    const size_t tagEnd = page.find('>', at);
    if (tagEnd == std::string_view::npos) break;
    std::optional<std::string> tag = PlainLanguage(page.substr(at, tagEnd + 1 - at));
    if (!tag) continue;
    size_t close = FindNoCase(page, "</script", tagEnd + 1);
    if (close == std::string_view::npos) close = page.size();
    out.append(page, copied, at - copied);
    out += *tag;
    out += DecodedBlocks(page.substr(tagEnd + 1, close - tagEnd - 1));
    copied = close;
    at = close;
  }
  if (copied == 0) return std::string(page);
  out.append(page, copied);
  return out;
}
