#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Image.h"

namespace bh::content {

/// What the bake writes: the art the game drew, by key, and every sound clip.
struct BakedContent {
  std::map<std::string, Image> art;
  std::vector<std::shared_ptr<const AudioClip>> sounds;
};

/// A hash over every key, size, pixel, name and sample: contents that hash alike match.
uint64_t bakedHash(const BakedContent& content);

/// The stamp of the art and sound code this program was built from (made by the build).
std::string_view bakedCodeStamp();

/// The bake's file in its folder: a text index (the code's stamp, the content's hash, each
/// image's size and key, each clip's rate, length and name), then the pixels and the clips'
/// samples (stored as misses from a guess made from the samples before, for a smaller
/// compressed download).
/// Images are read when asked for, so those the first frame does not need wait.
class BakedPack {
 public:
  static constexpr const char* kFileName = "assets.pack";
  /// The folder inside a bake's that holds its start: every clip and the title's first
  /// frame's art, for a page that downloads its assets before it runs.
  static constexpr const char* kStartFolder = "start";

  /// Writes content into dir (made if missing) under stamp; false with the reason in error.
  static bool write(const std::string& dir, std::string_view stamp, const BakedContent& content, std::string* error);
  /// Opens dir's file when it was baked from the code of stamp and is whole; nullptr with
  /// the reason in error otherwise.
  static std::unique_ptr<BakedPack> open(const std::string& dir, std::string_view stamp, std::string* error);

  /// The image baked under key, read now; nullopt when the bake has none or it cannot be read.
  std::optional<Image> art(const std::string& key);
  std::vector<std::string> artKeys() const;
  /// Every baked clip, read now; empty with the reason in error when the file fails.
  std::vector<std::shared_ptr<const AudioClip>> sounds(std::string* error);
  /// The hash the bake recorded over what it wrote.
  uint64_t hash() const { return hash_; }

 private:
  struct Entry {
    int a = 0, b = 0;
    std::streamoff offset = 0;
  };
  bool readBytes(const Entry& e, size_t bytes, void* into);

  std::string path_;
  std::ifstream in_;
  uint64_t hash_ = 0;
  std::map<std::string, Entry> art_;
  std::vector<std::pair<std::string, Entry>> sounds_;
};

/// Makes the bake in dir the source of the game's art and sounds when it was baked from
/// this program's code; otherwise one log line says why, and they are drawn and
/// synthesised as the game needs them. True when the bake is used.
bool useBakedAssets(const std::string& dir, const std::function<void(const std::string&)>& log);

}  // namespace bh::content
