/*
 * Tracks one state per full-screen placement and a single banner slot. A placement goes from Idle
 * to Loading to Loaded, and back to Idle when a fill fails or the ad is shown. Loads are turned
 * away until initialize() has answered for a non-empty game id, and their results arrive through
 * requestFill.
 */
#include "platform/ads/SecondAdSdk.h"

#include <cassert>

namespace bh {

SecondAdSdk& SecondAdSdk::on(Engine& engine) {
  return findOrMake<SecondAdSdk>(engine, "SecondAdSdk");
}

void SecondAdSdk::initialize(const std::string& gameId, bool testMode, bool perPlacementLoad,
                             AdsInitializationListener* listener) {
  testMode_ = testMode;
  perPlacementLoad_ = perPlacementLoad;
  // The raw listener pointer cannot tell whether its object still exists; this Ref can, and the
  // deferred call tests it first.
  Ref<Object> listenerLife(dynamic_cast<Object*>(listener));
  assert((!listener || listenerLife) && "the listener must be an Object");
  nextFrameCall([this, valid = !gameId.empty(), listener, listenerLife] {
    // Once ready, the network stays ready: a later call with an empty id reports failure but does
    // not undo the earlier success.
    initialized_ = initialized_ || valid;
    if (!listenerLife) return;
    if (valid)
      listener->onInitializationComplete();
    else
      listener->onInitializationFailed(InitializationError::InvalidArgument,
                                       "the game id is empty");
  });
}

void SecondAdSdk::load(const std::string& placementId) {
  if (!initialized_) {
    engine().log("ads: second network asked to load \"" + placementId + "\" before initialising");
    return;
  }
  // An unknown id is inserted with the zero enumerator, Idle, so placements need no registration.
  Placement& p = placements_[placementId];
  if (p != Placement::Idle) return;
  p = Placement::Loading;
  requestFill([this, placementId](bool filled) {
    placements_[placementId] = filled ? Placement::Loaded : Placement::Idle;
    if (!filled) engine().log("ads: second network had no ad for \"" + placementId + "\"");
  });
}

bool SecondAdSdk::isLoaded(const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second == Placement::Loaded;
}

void SecondAdSdk::show(const std::string& placementId) {
  if (!isLoaded(placementId)) return;
  // Must be Idle before the reload below, because load() ignores a placement that is still Loaded.
  placements_[placementId] = Placement::Idle;
  showCard(testMode_ ? "Test ad" : "Ad", nullptr);
  if (!perPlacementLoad_) load(placementId);
}

void SecondAdSdk::loadBanner(const std::string& placementId, std::function<void()> onLoaded,
                             std::function<void(const std::string&)> onError) {
  if (!initialized_) {
    nextFrameCall([onError = std::move(onError)] {
      if (onError) onError("the network is not initialised");
    });
    return;
  }
  requestFill([this, placementId, onLoaded = std::move(onLoaded),
               onError = std::move(onError)](bool filled) {
    if (!filled) {
      if (onError) onError("no fill for placement " + placementId);
      return;
    }
    // Changed only on a fill, so a failed load leaves the earlier banner and its id in place.
    bannerPlacement_ = placementId;
    banner_.setLoaded(*this, true);
    if (onLoaded) onLoaded();
  });
}

void SecondAdSdk::showBanner(const std::string& placementId) {
  if (banner_.loaded() && placementId == bannerPlacement_) banner_.show(*this);
}

void SecondAdSdk::hideBanner() { banner_.hide(); }

}  // namespace bh
