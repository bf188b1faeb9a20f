#include "platform/ads/AdSettings.h"

#include <cmath>
#include <fstream>
#include <locale>
#include <map>
#include <sstream>

#include "platform/core/Engine.h"

namespace bh {

namespace {

std::string_view trim(std::string_view s) {
  const char* space = " \t\r";
  size_t b = s.find_first_not_of(space);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(space) - b + 1);
}

std::optional<float> parseSeconds(std::string_view text) {
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  float v = 0;
  if (!(in >> v) || !(in >> std::ws).eof() || !std::isfinite(v) || v < 0 || v > 60)
    return std::nullopt;
  return v;
}

// Where each required key lands.
std::map<std::string_view, std::string AdSettings::*> requiredKeys() {
  return {{"interstitial_unit", &AdSettings::interstitialUnitId},
          {"banner_unit", &AdSettings::bannerUnitId},
          {"rewarded_unit", &AdSettings::rewardedUnitId},
          {"publisher_account", &AdSettings::publisherAccount},
          {"second_game_id", &AdSettings::secondGameId}};
}

bool setOption(AdSettings& s, std::string_view key, std::string_view value, std::string* error) {
  if (key == "fill_delay_seconds") {
    std::optional<float> v = parseSeconds(value);
    if (!v)
      *error = "fill_delay_seconds must be a number of seconds from 0 to 60";
    else
      s.network.fillDelaySeconds = *v;
    return v.has_value();
  }
  if (key == "no_fill") {
    bool ok = value == "0" || value == "1";
    if (!ok)
      *error = "no_fill must be 0 or 1";
    else
      s.network.noFill = value == "1";
    return ok;
  }
  *error = "unknown key \"" + std::string(key) + "\"";
  return false;
}

}  // namespace

std::optional<AdSettings> parseAdSettings(std::string_view text, std::string* error) {
  AdSettings s;
  auto required = requiredKeys();
  std::map<std::string, bool, std::less<>> seen;
  int lineNo = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    std::string where = "line " + std::to_string(lineNo) + ": ";
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      *error = where + "expected key = value";
      return std::nullopt;
    }
    std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (!seen.emplace(std::string(key), true).second) {
      *error = where + "\"" + std::string(key) + "\" is set twice";
      return std::nullopt;
    }
    auto field = required.find(key);
    if (field != required.end()) {
      if (value.empty()) {
        *error = where + std::string(key) + " is empty";
        return std::nullopt;
      }
      s.*(field->second) = std::string(value);
    } else if (std::string problem; !setOption(s, key, value, &problem)) {
      *error = where + problem;
      return std::nullopt;
    }
  }
  for (const auto& [key, field] : required)
    if (!seen.count(key)) {
      *error = std::string(key) + " is missing";
      return std::nullopt;
    }
  return s;
}

std::optional<AdSettings> loadAdSettings(Engine& engine, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine.log("ads: no settings file at " + path + "; ads are off");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<AdSettings> s = parseAdSettings(text.str(), &error);
  if (!s) engine.log("ads: " + path + ": " + error + "; ads are off");
  return s;
}

}  // namespace bh
