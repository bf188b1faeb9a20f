#pragma once
#include <memory>
#include <string>

#include "platform/ads/PrimaryAdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {

/// The primary network's ads for the whole run: a bottom banner during levels, an
/// interstitial after every won or lost level, and a rewarded ad no game event uses.
class AdmobManager : public Component {
 public:
  /// Set by content before the object wakes. No network leaves every call doing nothing.
  Ref<PrimaryAdSdk> sdk;
  std::string interstitialUnitId, bannerUnitId, rewardedUnitId;

  std::shared_ptr<RewardedAd> rewardedAd;
  std::shared_ptr<InterstitialAd> interstitialADS;
  std::shared_ptr<BannerView> bannerView;

  void awake() override;
  /// Initialises the network, loads the interstitial and requests the banner.
  void start() override;

  /// The banner at the bottom in the standard size, loaded; it shows once it has loaded.
  void RequestBanner();
  void showBanner();
  void hideBanner();
  /// Shows the interstitial if one has loaded; never waits for one.
  void showADS();
  /// Loads the next interstitial into the same ad.
  void HandleOnAdClosed(InterstitialAd& sender, const AdEventArgs& args);
  /// A fresh rewarded ad with both handlers, loaded.
  void reloadRewardAds();
  void HandleRewardedAdClosed(RewardedAd& sender, const AdEventArgs& args);
  /// No reward is granted.
  void HandleUserEarnedReward(RewardedAd& sender, const Reward& reward);
  /// Shows the rewarded ad if one exists and has loaded.
  void showRewardAds();
};

}  // namespace bh
