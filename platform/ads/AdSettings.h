#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/AdNetwork.h"

namespace bh {

class Engine;

/// The ad settings file under the asset root.
inline constexpr const char* kAdSettingsFile = "ads.cfg";

/// Who the game is at the ad networks and how the local networks behave.
struct AdSettings {
  std::string interstitialUnitId, bannerUnitId, rewardedUnitId;
  std::string publisherAccount;
  std::string secondGameId;
  AdNetworkOptions network;
};

/// Parses "key = value" lines ('#' starts a comment line; blank lines are skipped).
/// Keys: interstitial_unit, banner_unit, rewarded_unit, publisher_account, second_game_id
/// (all required, non-empty), fill_delay_seconds (0 to 60, default 1.5), no_fill (0 or 1).
/// Nothing, with the first problem in error, when the text breaks any of that.
std::optional<AdSettings> parseAdSettings(std::string_view text, std::string* error);
/// Reads and parses the file; nothing, with one "ads:" log line, when it is missing or
/// malformed (ads then stay off).
std::optional<AdSettings> loadAdSettings(Engine& engine, const std::string& path);

}  // namespace bh
