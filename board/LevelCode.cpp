/*
 * Packs a level text into a URL-safe code and unpacks it again. Encoding compresses the text into
 * literal and copy tokens, puts a version byte in front and four checksum bytes behind, then turns
 * the whole into base64 characters. Decoding undoes these steps in reverse and stops at the first
 * one that fails, so the checksum comparison runs on fully unpacked text. The helpers share the
 * constants below, and both directions must agree on them.
 */
#include "board/LevelCode.h"

#include <array>
#include <cstdint>
#include <vector>

namespace bh {

namespace {

constexpr uint8_t kVersion = 1;
// A copy costs two or three bytes, its token and one or two distance bytes, so a shorter match
// could not pay for itself.
constexpr size_t kMinMatch = 3;
// The longest copy one token can name: 0x80 + 130 - 3 is 0xFF.
constexpr size_t kMaxMatch = 130;
// A run of 128 is stored as 127, the last value below the copy tokens.
constexpr size_t kMaxLiterals = 128;
constexpr size_t kWindow = 4096;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

uint32_t crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      // Reflected CRC-32: bits leave at the low end, so the polynomial is in its bit-reversed
      // form.
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The stream is tokens: a byte below 0x80 is a run of that many plus one literal bytes,
// which follow it; one from 0x80 is a copy of (byte - 0x80 + 3) bytes from a distance
// back in the output, the distance following as a little-endian base-128 number. Level
// files repeat whole rows, so greedy longest matches do well.
void putLiterals(std::string_view text, size_t from, size_t to, std::vector<uint8_t>* out) {
  while (from < to) {
    size_t n = std::min(kMaxLiterals, to - from);
    out->push_back(static_cast<uint8_t>(n - 1));
    out->insert(out->end(), text.begin() + static_cast<std::ptrdiff_t>(from),
                text.begin() + static_cast<std::ptrdiff_t>(from + n));
    from += n;
  }
}

std::vector<uint8_t> compress(std::string_view text) {
  std::vector<uint8_t> out;
  size_t literalsFrom = 0, at = 0;
  while (at < text.size()) {
    size_t bestLength = 0, bestDistance = 0;
    // Tries each start in the window. A match may run past `at` into the bytes it is about to
    // produce: "aaaaaa" becomes the literal "a" and a copy of 5 from distance 1, the bytes 00 61
    // 82 01.
    for (size_t start = at > kWindow ? at - kWindow : 0; start < at; ++start) {
      size_t n = 0;
      while (n < kMaxMatch && at + n < text.size() && text[start + n] == text[at + n]) ++n;
      // The >= lets a later start win a tie, which gives the smaller distance and so never more
      // distance bytes.
      if (n >= bestLength) bestLength = n, bestDistance = at - start;
    }
    if (bestLength < kMinMatch) {
      ++at;
      continue;
    }
    putLiterals(text, literalsFrom, at, &out);
    out.push_back(static_cast<uint8_t>(0x80 + bestLength - kMinMatch));
    // Seven bits at a time, lowest first, with 0x80 set while more follow: 300 is written as AC
    // 02.
    for (size_t d = bestDistance; ; d >>= 7) {
      out.push_back(static_cast<uint8_t>((d & 0x7F) | (d > 0x7F ? 0x80 : 0)));
      if (d <= 0x7F) break;
    }
    at += bestLength;
    literalsFrom = at;
  }
  putLiterals(text, literalsFrom, at, &out);
  return out;
}

std::optional<std::string> decompress(const uint8_t* in, size_t size, std::string* error) {
  std::string out;
  size_t i = 0;
  auto damaged = [&](const char* why) {
    *error = why;
    return std::nullopt;
  };
  while (i < size) {
    uint8_t token = in[i++];
    if (token < 0x80) {
      size_t n = token + 1u;
      // Compared with what remains rather than by adding to i, so the sum cannot overflow and the
      // append stays inside the input.
      if (n > size - i) return damaged("it is cut short");
      if (out.size() + n > LevelCode::kMaxText) return damaged("it holds more than a level file");
      out.append(reinterpret_cast<const char*>(in + i), n);
      i += n;
      continue;
    }
    size_t length = token - 0x80u + kMinMatch, distance = 0;
    for (int shift = 0;; shift += 7) {
      if (i >= size) return damaged("it is cut short");
      // At most four distance bytes are accepted, which keeps the shift within 28 bits.
      if (shift > 21) return damaged("it is damaged");
      uint8_t b = in[i++];
      distance |= static_cast<size_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    // A copy can reach back only into output already written.
    if (distance == 0 || distance > out.size()) return damaged("it is damaged");
    if (out.size() + length > LevelCode::kMaxText) return damaged("it holds more than a level file");
    // Byte by byte: a copy may overlap what it writes.
    for (size_t k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
  }
  return out;
}

std::string base64url(const std::vector<uint8_t>& bytes) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (uint8_t b : bytes) {
    bits = (bits << 8) | b;
    count += 8;
    while (count >= 6) {
      count -= 6;
      out.push_back(kAlphabet[(bits >> count) & 0x3F]);
    }
  }
  // The last 2 or 4 bits are filled up with zeros on the right: the single byte 01 gives "AQ".
  if (count > 0) out.push_back(kAlphabet[(bits << (6 - count)) & 0x3F]);
  return out;
}

std::optional<std::vector<uint8_t>> fromBase64url(std::string_view code) {
  std::vector<uint8_t> out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : code) {
    int v = c >= 'A' && c <= 'Z' ? c - 'A'
          : c >= 'a' && c <= 'z' ? c - 'a' + 26
          : c >= '0' && c <= '9' ? c - '0' + 52
          : c == '-'             ? 62
          : c == '_'             ? 63
                                 : -1;
    if (v < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    count += 6;
    // One test is enough: at most 7 bits are left over from before, so 6 more never complete two
    // bytes.
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return out;
}

}  // namespace

std::string LevelCode::encode(std::string_view text) {
  if (text.size() > kMaxText) return "";
  std::vector<uint8_t> bytes{kVersion};
  std::vector<uint8_t> packed = compress(text);
  bytes.insert(bytes.end(), packed.begin(), packed.end());
  // The checksum covers the plain text, not the packed bytes, so decode also checks the result of
  // unpacking.
  uint32_t crc = crc32(text);
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(crc >> (8 * k)));
  return base64url(bytes);
}

std::optional<std::string> LevelCode::decode(std::string_view code, std::string* error) {
  std::optional<std::vector<uint8_t>> bytes = fromBase64url(code);
  if (!bytes) {
    *error = "it holds characters a level code never has";
    return std::nullopt;
  }
  // Five bytes are the version and the checksum around an empty token stream, the form an empty
  // text takes.
  if (bytes->size() < 5) {
    *error = "it is cut short";
    return std::nullopt;
  }
  // Tested before unpacking, because the token format is tied to the version.
  if ((*bytes)[0] != kVersion) {
    *error = "it was made by another version of the game";
    return std::nullopt;
  }
  std::optional<std::string> text = decompress(bytes->data() + 1, bytes->size() - 5, error);
  if (!text) return std::nullopt;
  uint32_t crc = 0;
  for (int k = 0; k < 4; ++k) crc |= static_cast<uint32_t>((*bytes)[bytes->size() - 4 + k]) << (8 * k);
  if (crc != crc32(*text)) {
    *error = "its checksum does not match";
    return std::nullopt;
  }
  return text;
}

}  // namespace bh
