/*
 * Runs a second ad network by placement id and keeps no record of what has loaded. awake claims
 * the service slot and initialises the network with this object as listener; the completion
 * callback loads the first interstitial, and ShowFullAd asks for the next one. A banner loads only
 * on request and is shown as soon as its load succeeds.
 */
#include "ads/SecondAdsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Services.h"

namespace bh {

void SecondAdsManager::awake() {
  if (!engine().services().claim(this)) return;
  // Comes after the claim, so a copy that loses it does not initialise the network again or become
  // its listener.
  InitializeAds();
  gameObject()->keepAcrossScenes();
  registerMethod("LoadFullAd", [this] { LoadFullAd(); });
  registerMethod("ShowFullAd", [this] { ShowFullAd(); });
  registerMethod("LoadBanner", [this] { LoadBanner(); });
  registerMethod("ShowBanner", [this] { ShowBanner(); });
  registerMethod("HideBanner", [this] { HideBanner(); });
}

void SecondAdsManager::InitializeAds() {
  if (SecondAdSdk* network = sdk.get()) network->initialize(_gameId, false, true, this);
}

void SecondAdsManager::onInitializationComplete() { LoadFullAd(); }

void SecondAdsManager::onInitializationFailed(InitializationError, const std::string&) {}

void SecondAdsManager::LoadFullAd() {
  if (SecondAdSdk* network = sdk.get()) network->load(_adUnitFullId);
}

void SecondAdsManager::ShowFullAd() {
  if (SecondAdSdk* network = sdk.get()) network->show(_adUnitFullId);
  // Requested right after the show call, without waiting for the ad to close.
  LoadFullAd();
}

void SecondAdsManager::LoadBanner() {
  SecondAdSdk* network = sdk.get();
  if (!network) return;
  // The network answers later through one of two callbacks; each tests this Ref, so an answer for
  // a component that is gone is dropped.
  Ref<SecondAdsManager> self(this);
  network->loadBanner(
      _adUnitBannerId,
      [self] {
        if (self) self->OnBannerLoaded();
      },
      [self](const std::string& message) {
        if (self) self->OnBannerError(message);
      });
}

void SecondAdsManager::OnBannerLoaded() {
  engine().log("Banner loaded");
  ShowBanner();
}

void SecondAdsManager::OnBannerError(const std::string& message) {
  engine().log("Banner Error: " + message);
}

void SecondAdsManager::ShowBanner() {
  if (SecondAdSdk* network = sdk.get()) network->showBanner(_adUnitBannerId);
}

void SecondAdsManager::HideBanner() {
  if (SecondAdSdk* network = sdk.get()) network->hideBanner();
}

}  // namespace bh
