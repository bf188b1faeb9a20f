#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace bh {

/// Why a text file was not read: missing, or there but no text (`why` says how).
struct TextFault {
  bool missing = false;
  std::string why;
};

/// Text resources under the asset root: loadText("Levels/12") reads assets/Levels/12.txt.
class Resources {
 public:
  /// The longest text read, bytes: far beyond any level file, and small enough that a
  /// device or a runaway file cannot fill memory.
  static constexpr size_t kMaxTextBytes = 1 << 20;

  explicit Resources(std::string root) : root_(std::move(root)) {}
  const std::string& root() const { return root_; }
  void setRoot(std::string root) { root_ = std::move(root); }
  /// The text at path (".txt" appended), or nothing when there is no such file or it
  /// is not text; fault, when given, then says which.
  std::optional<std::string> loadText(const std::string& path, TextFault* fault = nullptr) const;
  /// Full file path of an asset (for fonts and the like).
  std::string filePath(const std::string& relative) const;

  /// Reads a text file by its full path: only a regular file of at most kMaxTextBytes
  /// without a NUL byte is text. Never blocks on a pipe or a device.
  static std::optional<std::string> readText(const std::string& file, TextFault* fault = nullptr);

 private:
  std::string root_;
};

}  // namespace bh
