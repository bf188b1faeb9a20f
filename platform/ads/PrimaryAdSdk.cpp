/*
 * Runs the load-and-show cycle of interstitial, rewarded and banner ads. A load goes out through
 * requestFill and comes back to fillEnded, which settles the state and hands the result to
 * loadEnded. Showing a full-screen ad spends the loaded ad, puts up a card and raises the ad's
 * events from the card's callback. These callbacks hold the ad only weakly, so an ad must be owned
 * by a shared_ptr, as the create methods arrange, and one that has been dropped hears nothing
 * more.
 */
#include "platform/ads/PrimaryAdSdk.h"

namespace bh {

// ---------------------------------------------------------------- PrimaryAd

PrimaryAd::PrimaryAd(PrimaryAdSdk& sdk, std::string adUnitId)
    : sdk_(&sdk), adUnitId_(std::move(adUnitId)) {}

void PrimaryAd::loadAd(const AdRequest&) {
  PrimaryAdSdk* sdk = sdk_.get();
  if (!sdk) return;
  ++requests_;
  state_ = State::Loading;
  // The callback carries this number: if a second load starts before the first answers,
  // generation_ is 2 and the answer carrying 1 is ignored.
  uint64_t generation = ++generation_;
  std::weak_ptr<PrimaryAd> self = weak_from_this();
  sdk->requestFill([self, generation](bool filled) {
    if (auto ad = self.lock()) ad->fillEnded(generation, filled);
  });
}

void PrimaryAd::fillEnded(uint64_t generation, bool filled) {
  // Only the latest load counts.
  if (generation != generation_ || state_ != State::Loading) return;
  state_ = filled ? State::Loaded : State::Failed;
  if (!filled)
    if (PrimaryAdSdk* sdk = sdk_.get())
      sdk->engine().log("ads: primary network had no ad for unit \"" + adUnitId_ + "\"");
  loadEnded(filled);
}

// ---------------------------------------------------------------- ads

void InterstitialAd::show() {
  PrimaryAdSdk* sdk = sdk_.get();
  if (!sdk || !isLoaded()) return;
  // Spent before the card goes up, so another show() without a new load stops at isLoaded().
  consume();
  ++shows_;
  std::weak_ptr<InterstitialAd> self = std::static_pointer_cast<InterstitialAd>(shared_from_this());
  sdk->showCard("Ad", [self] {
    // The locked pointer keeps the ad alive while its handlers run, even if one of them drops the
    // last outside reference.
    if (auto ad = self.lock()) ad->onAdClosed.raise(*ad, {});
  });
}

void RewardedAd::show() {
  PrimaryAdSdk* sdk = sdk_.get();
  if (!sdk || !isLoaded()) return;
  consume();
  std::weak_ptr<RewardedAd> self = std::static_pointer_cast<RewardedAd>(shared_from_this());
  sdk->showCard("Reward", [self] {
    if (auto ad = self.lock()) ad->onUserEarnedReward.raise(*ad, Reward{"Reward", 1});
    // The reward's handlers may have dropped the ad.
    if (auto ad = self.lock()) ad->onAdClosed.raise(*ad, {});
  });
}

BannerView::BannerView(PrimaryAdSdk& sdk, std::string adUnitId, AdSize size, AdPosition position)
    : PrimaryAd(sdk, std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::show() {
  if (PrimaryAdSdk* sdk = sdk_.get()) display_.show(*sdk);
}

void BannerView::hide() { display_.hide(); }

void BannerView::loadEnded(bool filled) {
  // A failed refresh keeps the ad already on show.
  if (filled)
    if (PrimaryAdSdk* sdk = sdk_.get()) display_.setLoaded(*sdk, true);
}

// ---------------------------------------------------------------- PrimaryAdSdk

PrimaryAdSdk& PrimaryAdSdk::on(Engine& engine) {
  return findOrMake<PrimaryAdSdk>(engine, "PrimaryAdSdk");
}

void PrimaryAdSdk::initialize(std::function<void(const InitializationStatus&)> onComplete) {
  nextFrameCall([this, onComplete = std::move(onComplete)] {
    // Read when the deferred call runs, so an account set after initialize() but before then still
    // counts.
    initialized_ = !publisherAccount.empty();
    if (!initialized_) engine().log("ads: primary network has no publisher account");
    if (onComplete) onComplete(InitializationStatus{initialized_});
  });
}

std::shared_ptr<InterstitialAd> PrimaryAdSdk::createInterstitial(const std::string& adUnitId) {
  // The constructor is not public, so std::make_shared could not call it; this class can, as a
  // friend.
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(*this, adUnitId));
}

std::shared_ptr<BannerView> PrimaryAdSdk::createBanner(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) {
  return std::shared_ptr<BannerView>(new BannerView(*this, adUnitId, size, position));
}

std::shared_ptr<RewardedAd> PrimaryAdSdk::createRewarded(const std::string& adUnitId) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(*this, adUnitId));
}

}  // namespace bh
