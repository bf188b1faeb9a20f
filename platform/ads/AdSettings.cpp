/*
 * Reads the ad settings text into an AdSettings: the shared settings parser fills the required
 * strings and passes other keys to setOption, which checks them. A single bad value makes the
 * whole result empty, so callers never get half-filled settings.
 */
#include "platform/ads/AdSettings.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/SettingsText.h"

namespace bh {

namespace {

std::optional<float> parseSeconds(std::string_view text) {
  std::istringstream in{std::string(text)};
  // The classic locale fixes the decimal point, so "1.5" reads the same whatever the global locale
  // is.
  in.imbue(std::locale::classic());
  float v = 0;
  // Skipping blanks and then asking for the end rejects trailing text: "1.5 " passes, "1.5s" does
  // not. 0 and 60 are both allowed.
  if (!(in >> v) || !(in >> std::ws).eof() || !std::isfinite(v) || v < 0 || v > 60)
    return std::nullopt;
  return v;
}

bool setOption(AdSettings& s, std::string_view key, std::string_view value, std::string* error) {
  // Each refusal writes through error without a null check, so callers must pass a real string.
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
  // The map points at the members of s, so the parser writes straight into the result; s must stay
  // in place until parsing ends.
  const std::map<std::string_view, std::string*> required = {
      {"interstitial_unit", &s.interstitialUnitId},
      {"banner_unit", &s.bannerUnitId},
      {"rewarded_unit", &s.rewardedUnitId},
      {"publisher_account", &s.publisherAccount},
      {"second_game_id", &s.secondGameId}};
  auto option = [&s](std::string_view key, std::string_view value, std::string* problem) {
    return setOption(s, key, value, problem);
  };
  if (!parseSettingsText(text, required, option, error)) return std::nullopt;
  return s;
}

std::optional<AdSettings> loadAdSettings(Engine& engine, const std::string& path) {
  // The loader's callback reports only success or failure, so the parsed settings leave through
  // this captured variable; it stays empty if parse never runs.
  std::optional<AdSettings> s;
  auto parse = [&s](std::string_view text, std::string* problem) {
    s = parseAdSettings(text, problem);
    return s.has_value();
  };
  loadSettingsFile(path, {"ads", "ads are off"}, parse, [&engine](const std::string& line) { engine.log(line); });
  return s;
}

}  // namespace bh
