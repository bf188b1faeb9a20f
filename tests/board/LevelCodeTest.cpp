/*
 * Checks that level text survives the trip through LevelCode's encode and decode, and that a
 * damaged code is turned down with a set message. Shipped levels, odd byte strings and noise as
 * long as the limit go there and back. A valid code is then altered piece by piece, and one code
 * is packed by hand from raw bytes to reach the decoder's growth limit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/LevelCode.h"

using namespace bh;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An empty code passes this test; the round trip catches it instead, since decoding an empty
// string fails.
bool urlSafe(const std::string& code) {
  return code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") ==
         std::string::npos;
}

std::string decodeError(const std::string& code) {
  std::string error;
  std::optional<std::string> text = LevelCode::decode(code, &error);
  return text ? "decoded" : error;
}

}  // namespace

TEST(LevelCode, everyShippedLevelComesBackByteForByteInAShortLinkSafeCode) {
  size_t levels = 0, longest = 0, texts = 0, codes = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(BUBBLEHATCH_GAME_ASSETS) / "Levels")) {
    std::string text = readFile(entry.path());
    std::string code = LevelCode::encode(text);
    ASSERT_TRUE(urlSafe(code)) << entry.path();
    std::string error;
    EXPECT_EQ(LevelCode::decode(code, &error), text) << entry.path() << ": " << error;
    texts += text.size();
    codes += code.size();
    longest = std::max(longest, code.size());
    ++levels;
  }
  // Without a floor on the count, an almost empty folder would let the loop pass with next to
  // nothing checked.
  EXPECT_GE(levels, 150u);
  // A small board's code may come out a few letters longer than its text; the set shrinks.
  EXPECT_LT(codes, texts);
  EXPECT_LT(longest, 600u) << "a shared link stays short enough for any chat";
}

TEST(LevelCode, oddTextsRoundTrip) {
  std::mt19937 random(7);
  std::string noise(LevelCode::kMaxText, '\0');
  // Noise gives an encoder hardly any repeats to copy, and the fixed seed makes a failure
  // repeatable.
  for (char& c : noise) c = static_cast<char>(random());
  std::string rows;
  for (int i = 0; i < 60; ++i) rows += "0 0 0 0 0 0 0 0 0 0 0\r\n";
  for (const std::string& text : {std::string(), std::string("\0\xff\x80", 3), rows, noise, std::string(5000, 'x')}) {
    std::string error;
    EXPECT_EQ(LevelCode::decode(LevelCode::encode(text), &error), text) << text.size() << " bytes: " << error;
  }
  // One byte past the limit gives an empty code, while the noise above, exactly at the limit, must
  // still pass.
  EXPECT_EQ(LevelCode::encode(std::string(LevelCode::kMaxText + 1, '0')), "");
}

TEST(LevelCode, refusesBrokenAndTamperedCodesSayingWhy) {
  std::string text = "MODE 0\nLIMIT 20\n1 1 2 2 3 3 4 4 5 5 1\n0 0 0 0 0 0 0 0 0 0\n";
  std::string code = LevelCode::encode(text);
  // The last character carries the checksum's last bits.
  std::string badChecksum = code;
  badChecksum.back() = badChecksum.back() == 'A' ? 'B' : 'A';
  std::string otherVersion = code;
  // The first letter holds the top six bits of the version byte: 'A' to 'B' turns 00000001 into
  // 00000101, so version 1 reads as 5.
  otherVersion[0] = 'B';
  struct Case {
    std::string code, error;
  };
  for (const Case& c : {Case{"", "it is cut short"},
                        Case{code.substr(0, 4), "it is cut short"},
                        Case{code + "=", "it holds characters a level code never has"},
                        Case{"level 12", "it holds characters a level code never has"},
                        Case{otherVersion, "it was made by another version of the game"},
                        Case{badChecksum, "its checksum does not match"},
                        Case{code.substr(0, code.size() - 2), "its checksum does not match"}})
    EXPECT_EQ(decodeError(c.code), c.error) << c.code;
  EXPECT_EQ(decodeError(code), "decoded");
  // A change anywhere else is caught too, by the stream or by the checksum.
  for (size_t i = 1; i < code.size(); ++i) {
    std::string tampered = code;
    // A 'z' becomes 'y', so the code differs from the original at each index.
    tampered[i] = tampered[i] == 'z' ? 'y' : 'z';
    EXPECT_NE(decodeError(tampered), "decoded") << i;
  }
}

// A hand-made code: version 1, one literal byte, then copies of 130 bytes from one back,
// far past a level file's size. The decoder stops at the limit, not at the checksum.
TEST(LevelCode, refusesAStreamThatWouldGrowPastALevelFile) {
  std::vector<uint8_t> bytes{1, 0x00, 'A'};
  // 600 copies of 130 bytes come to 78000 bytes from 1200 bytes of stream.
  for (int i = 0; i < 600; ++i) bytes.insert(bytes.end(), {0xFF, 0x01});
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string code;
  uint32_t bits = 0;
  int count = 0;
  for (uint8_t b : bytes) {
    bits = (bits << 8) | b;
    // Up to four bits wait between bytes. Byte 1 gives 000000, 'A', and leaves 01; the following
    // 0x00 completes 010000, which is 'Q'.
    for (count += 8; count >= 6; count -= 6) code.push_back(alphabet[(bits >> (count - 6)) & 0x3F]);
  }
  // 1207 bytes are 9656 bits, two more than 1609 full letters, so the last letter is filled up
  // with zeros on the right.
  if (count) code.push_back(alphabet[(bits << (6 - count)) & 0x3F]);
  EXPECT_EQ(decodeError(code), "it holds more than a level file");
}
