/*
 * Creates the two ad manager objects of a scene and, when settings could be read, gives each its
 * network, its ids and the house creative. buildAdManagers reads the settings first and passes
 * both builders the same pointer; null means a manager is built with its ad fields left alone. The
 * creative is made anew for each network and takes its name and link from the store links when
 * there are any.
 */
#include "content/AdsContent.h"

#include <optional>
#include <string>

#include "ads/AdmobManager.h"
#include "ads/SecondAdsManager.h"
#include "art/paint/AdArt.h"
#include "content/StoreLinks.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/render/Renderer.h"

namespace bh::content {

namespace {

std::optional<AdSettings> settingsIfNeeded(Engine& e) {
  // With both managers present, new settings would only reach copies that remove themselves, so
  // the file is not read again; if just one is present it still is.
  if (maybeService<AdmobManager>() && maybeService<SecondAdsManager>()) return std::nullopt;
  return loadAdSettings(e, e.resources().filePath(kAdSettingsFile));
}

template <class Network>
Network& networkFor(Engine& e, const AdSettings& s) {
  Network& n = Network::on(e);
  n.options = s.network;
  n.creative = houseCreative(e);
  return n;
}

// Inactive while the fields are set, so the managers wake with them even outside a build.
void buildAdmobManager(Engine& e, const AdSettings* s) {
  GameObject* o = e.createObject("AdmobManager");
  o->setActive(false);
  auto* m = o->addComponent<AdmobManager>();
  if (s) {
    PrimaryAdSdk& sdk = networkFor<PrimaryAdSdk>(e, *s);
    sdk.publisherAccount = s->publisherAccount;
    m->sdk = &sdk;
    m->interstitialUnitId = s->interstitialUnitId;
    m->bannerUnitId = s->bannerUnitId;
    m->rewardedUnitId = s->rewardedUnitId;
  }
  o->setActive(true);
}

void buildSecondAdsManager(Engine& e, const AdSettings* s) {
  GameObject* o = e.createObject("SecondAdsManager");
  o->setActive(false);
  auto* m = o->addComponent<SecondAdsManager>();
  if (s) {
    m->sdk = &networkFor<SecondAdSdk>(e, *s);
    m->_gameId = s->secondGameId;
  }
  o->setActive(true);
}

}  // namespace

AdCreative houseCreative(Engine& e) {
  AdCreative c;
  c.picture = e.renderer().makeSprite(drawHouseAdPicture(420), {1, 1});
  c.icon = e.renderer().makeSprite(drawHouseAdIcon(120), {1, 1});
  c.body = "More puzzles, free to play!";
  c.callToAction = "Play now";
  const StoreLinkSettings* links = storeLinks(e);
  // Without store links the headline falls back to the default name and the link keeps its initial
  // value.
  c.headline = links ? links->otherAppName : kDefaultOtherAppName;
  if (links) c.link = links->detailsPagePrefix + links->otherAppIdentifier;
  return c;
}

void buildAdManagers(Engine& engine) {
  std::optional<AdSettings> settings = settingsIfNeeded(engine);
  // Points into the local optional, so the builders may use it only during this call and must not
  // keep it.
  const AdSettings* s = settings ? &*settings : nullptr;
  buildAdmobManager(engine, s);
  buildSecondAdsManager(engine, s);
}

}  // namespace bh::content
