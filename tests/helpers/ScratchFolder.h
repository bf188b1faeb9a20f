#pragma once
// A fresh folder of one test's own under the temporary folder, removed when it goes: two
// runs of the suite at once never meet in it.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testscratch {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& stem = "bh-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder like " + pattern);
    path_ = pattern;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace testscratch
