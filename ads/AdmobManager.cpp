/*
 * Runs one ad network through ad objects that it creates and holds. awake claims the service slot
 * and exposes the calls by name; start then initialises the network and creates the interstitial
 * and the banner. The interstitial is one object that is filled again when it closes, while
 * reloadRewardAds replaces the rewarded ad with a new object. The first rewarded ad comes only
 * from an outside call to reloadRewardAds; from then on its closing brings the next.
 */
#include "ads/AdmobManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Services.h"

namespace bh {

void AdmobManager::awake() {
  // A copy that loses the claim leaves here, before it is kept across scenes or registers a
  // method.
  if (!engine().services().claim(this)) return;
  gameObject()->keepAcrossScenes();
  registerMethod("RequestBanner", [this] { RequestBanner(); });
  registerMethod("showBanner", [this] { showBanner(); });
  registerMethod("hideBanner", [this] { hideBanner(); });
  registerMethod("showADS", [this] { showADS(); });
  registerMethod("reloadRewardAds", [this] { reloadRewardAds(); });
  registerMethod("showRewardAds", [this] { showRewardAds(); });
}

void AdmobManager::start() {
  PrimaryAdSdk* network = sdk.get();
  // A copy that removed itself still reaches its first frame before it is gone.
  if (!network || engine().services().maybe<AdmobManager>() != this) return;
  network->initialize([](const InitializationStatus&) {});
  interstitialADS = network->createInterstitial(interstitialUnitId);
  interstitialADS->loadAd(AdRequest{});
  // Subscribed once, because HandleOnAdClosed loads into this same object; subscribing again there
  // would run the handler twice on the next close. The Ref is tested first, so a close that
  // arrives after this component is gone is dropped.
  interstitialADS->onAdClosed.subscribe(
      [self = Ref<AdmobManager>(this)](InterstitialAd& s, const AdEventArgs& a) {
        if (self) self->HandleOnAdClosed(s, a);
      });
  RequestBanner();
}

void AdmobManager::RequestBanner() {
  PrimaryAdSdk* network = sdk.get();
  if (!network) return;
  bannerView = network->createBanner(bannerUnitId, AdSize::Banner, AdPosition::Bottom);
  bannerView->loadAd(AdRequest{});
}

void AdmobManager::showBanner() {
  if (bannerView) bannerView->show();
}

void AdmobManager::hideBanner() {
  if (bannerView) bannerView->hide();
}

void AdmobManager::showADS() {
  if (interstitialADS && interstitialADS->isLoaded()) interstitialADS->show();
}

void AdmobManager::HandleOnAdClosed(InterstitialAd& sender, const AdEventArgs&) {
  if (interstitialADS) interstitialADS->loadAd(AdRequest{});
}

void AdmobManager::reloadRewardAds() {
  PrimaryAdSdk* network = sdk.get();
  if (!network) return;
  rewardedAd = network->createRewarded(rewardedUnitId);
  Ref<AdmobManager> self(this);
  // The new ad has none of the old one's handlers, so both are attached again, and before loadAd,
  // so that no event can come ahead of them.
  rewardedAd->onUserEarnedReward.subscribe([self](RewardedAd& s, const Reward& r) {
    if (self) self->HandleUserEarnedReward(s, r);
  });
  rewardedAd->onAdClosed.subscribe([self](RewardedAd& s, const AdEventArgs& a) {
    if (self) self->HandleRewardedAdClosed(s, a);
  });
  rewardedAd->loadAd(AdRequest{});
}

void AdmobManager::HandleRewardedAdClosed(RewardedAd&, const AdEventArgs&) { reloadRewardAds(); }

void AdmobManager::HandleUserEarnedReward(RewardedAd&, const Reward&) {}

void AdmobManager::showRewardAds() {
  if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

}  // namespace bh
