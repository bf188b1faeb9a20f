#include "platform/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bh {

std::string Resources::filePath(const std::string& relative) const {
  return (std::filesystem::path(root_) / relative).string();
}

std::optional<std::string> Resources::loadText(const std::string& path) const {
  std::filesystem::path p = filePath(path + ".txt");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  // A NUL byte means a binary file, which is not a text resource.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  return text;
}

}  // namespace bh
