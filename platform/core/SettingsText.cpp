/*
 * Turns "key = value" text into the caller's strings and stops at the first problem. Loading reads
 * a whole file and leaves its meaning to the parse callback, adding the path and the fallback to
 * whatever problem comes back. The line parser sends each key to its required string or to the
 * option callback, and checks for missing keys only after the last line. Values are stored as they
 * are read, so a failed parse may leave some strings already changed.
 */
#include "platform/core/SettingsText.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace bh {

namespace {

// '\r' counts as space because files are read in binary mode, where a CRLF line end leaves it on
// the line. The result is a view into s and must not outlive that text.
std::string_view trim(std::string_view s) {
  const char* space = " \t\r";
  size_t b = s.find_first_not_of(space);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(space) - b + 1);
}

bool takeEntry(std::string_view key, std::string_view value,
               const std::map<std::string_view, std::string*>& required, const SettingsOption& option,
               std::string* problem) {
  auto field = required.find(key);
  if (field == required.end()) {
    // Option keys skip the empty check below, so the callback has to judge an empty value itself.
    if (option) return option(key, value, problem);
    *problem = "unknown key \"" + std::string(key) + "\"";
    return false;
  }
  if (value.empty()) {
    *problem = std::string(key) + " is empty";
    return false;
  }
  *field->second = std::string(value);
  return true;
}

}  // namespace

std::vector<std::string> wordsOf(std::string_view value) {
  std::istringstream in{std::string(value)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool parseSettingsText(std::string_view text, const std::map<std::string_view, std::string*>& required,
                       const SettingsOption& option, std::string* error) {
  std::set<std::string, std::less<>> seen;
  int lineNo = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    // Without a final newline end is npos, and end + 1 would wrap to 0 and yield the same text for
    // ever.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    std::string where = "line " + std::to_string(lineNo) + ": ";
    // The first '=' splits the line, so "a = b=c" gives the value "b=c".
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      *error = where + "expected key = value";
      return false;
    }
    std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (!seen.emplace(key).second) {
      *error = where + "\"" + std::string(key) + "\" is set twice";
      return false;
    }
    if (std::string problem; !takeEntry(key, value, required, option, &problem)) {
      *error = where + problem;
      return false;
    }
  }
  for (const auto& entry : required)
    if (!seen.count(entry.first)) {
      *error = std::string(entry.first) + " is missing";
      return false;
    }
  return true;
}

bool loadSettingsFile(const std::string& path, const SettingsFileUse& use,
                      const std::function<bool(std::string_view text, std::string* problem)>& parse,
                      const std::function<void(const std::string&)>& log) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // The error_code overload returns false where the other would throw, and the check also turns
  // away directories.
  if (!std::filesystem::is_regular_file(path, ec) || !in) {
    log(use.area + ": no settings file at " + path + "; " + use.without);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string problem;
  if (parse(text.str(), &problem)) return true;
  log(use.area + ": " + path + ": " + problem + "; " + use.without);
  return false;
}

}  // namespace bh
