#pragma once
#include <cstdint>
#include <string>

namespace bh {

/// A scratch asset folder holding one level file, for a program or a scene to read the
/// level being edited without touching the saved one; removed when this goes.
class TempLevelFolder {
 public:
  TempLevelFolder() = default;
  TempLevelFolder(const TempLevelFolder&) = delete;
  TempLevelFolder& operator=(const TempLevelFolder&) = delete;
  ~TempLevelFolder();

  /// Writes text as Levels/<level>.txt in a fresh folder (the last one goes); false
  /// with the reason in error.
  bool write(int32_t level, const std::string& text, std::string* error);
  /// The folder, empty before a write.
  const std::string& root() const { return root_; }

 private:
  void remove();

  std::string root_;
};

}  // namespace bh
