#pragma once
#include <string>

#include "platform/ads/SecondAdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {

/// The second network's ads for the whole run: keeps its interstitial placement loaded
/// and can show it and a banner placement. No game event calls it; content may.
class SecondAdsManager : public Component, public AdsInitializationListener {
 public:
  /// Set by content before the object wakes. No network leaves every call doing nothing.
  Ref<SecondAdSdk> sdk;
  std::string _adUnitFullId = "Interstitial_Android";
  std::string _adUnitBannerId = "Banner_Android";
  std::string _gameId;

  void awake() override;

  /// Initialises the network with the game id, test mode off, per-placement loading on.
  void InitializeAds();
  /// Loads the interstitial placement.
  void onInitializationComplete() override;
  /// Ignored.
  void onInitializationFailed(InitializationError error, const std::string& message) override;

  void LoadFullAd();
  /// Shows the interstitial placement and at once loads the next.
  void ShowFullAd();
  /// Loads the banner placement; OnBannerLoaded or OnBannerError answers.
  void LoadBanner();
  /// Logs "Banner loaded" and shows the banner placement.
  void OnBannerLoaded();
  /// Logs "Banner Error: " and the message.
  void OnBannerError(const std::string& message);
  void ShowBanner();
  /// Hides the banner without destroying it.
  void HideBanner();
};

}  // namespace bh
