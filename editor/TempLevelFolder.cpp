/*
 * Keeps at most one scratch folder with a single level file, replacing it on each write and
 * deleting it on destruction.
 */
#include "editor/TempLevelFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace bh {

namespace fs = std::filesystem;

TempLevelFolder::~TempLevelFolder() { remove(); }

bool TempLevelFolder::write(int32_t level, const std::string& text, std::string* error) {
  remove();
  std::error_code failed;
  fs::path base = fs::temp_directory_path(failed);
  if (failed) base = "/tmp";
  std::string pattern = (base / "bubblehatch-edit-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real path only after this call.
  if (!mkdtemp(pattern.data())) {
    *error = "cannot make a scratch folder in " + base.string();
    return false;
  }
  // Set before the file is written, so remove also clears a folder whose write failed.
  root_ = pattern;
  fs::path file = fs::path(root_) / "Levels" / (std::to_string(level) + ".txt");
  fs::create_directories(file.parent_path(), failed);
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Closing flushes the buffer, so a late write error shows in the test below.
  out.close();
  if (failed || !out) {
    *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

void TempLevelFolder::remove() {
  if (root_.empty()) return;
  std::error_code ignored;
  fs::remove_all(root_, ignored);
  root_.clear();
}

}  // namespace bh
