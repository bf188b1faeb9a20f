#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bh {

/// A level file as a short text that fits in a link: the file's bytes compressed, a
/// version byte before them and a CRC-32 of the file after, in URL-safe base64 with no
/// padding. The file comes back byte for byte; what it holds is the loader's to judge.
class LevelCode {
 public:
  /// Longest level file a code holds (a full table is about 1.4 KB).
  static constexpr size_t kMaxText = 64 * 1024;

  /// The code of a level text of at most kMaxText bytes; empty for a longer one.
  static std::string encode(std::string_view text);
  /// The level text of a code; nullopt with the reason in error (a sentence fragment
  /// such as "its checksum does not match") for one that is not whole and unchanged.
  static std::optional<std::string> decode(std::string_view code, std::string* error);
};

}  // namespace bh
