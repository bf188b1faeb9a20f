#pragma once
#include <optional>
#include <string>

namespace bh {

/// Text resources under the asset root: loadText("Levels/12") reads assets/Levels/12.txt.
class Resources {
 public:
  explicit Resources(std::string root) : root_(std::move(root)) {}
  const std::string& root() const { return root_; }
  void setRoot(std::string root) { root_ = std::move(root); }
  /// The text at path (".txt" appended), or nothing when there is no such file or it
  /// is not text.
  std::optional<std::string> loadText(const std::string& path) const;
  /// Full file path of an asset (for fonts and the like).
  std::string filePath(const std::string& relative) const;

 private:
  std::string root_;
};

}  // namespace bh
