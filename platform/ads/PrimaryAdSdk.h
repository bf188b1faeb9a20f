#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace bh {

class PrimaryAdSdk;

/// An ad request; ours are always empty (no keywords, no targeting).
struct AdRequest {};
/// Arguments of a plain ad event.
struct AdEventArgs {};
/// What a watched rewarded ad pays.
struct Reward {
  std::string type;
  double amount = 0;
};
/// How initialising the network went.
struct InitializationStatus {
  bool ready = false;
};
/// The standard banner: 320 × 50 density-independent pixels.
enum class AdSize { Banner };
enum class AdPosition { Bottom };

/// Handlers of one ad event, run in the order they subscribed.
template <class Sender, class Args>
class AdEvent {
 public:
  using Handler = std::function<void(Sender&, const Args&)>;
  /// The handler runs on every later raise.
  void subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  /// Runs the handlers subscribed so far.
  void raise(Sender& sender, const Args& args) {
    // A handler may subscribe another; that one hears the next raise.
    std::vector<Handler> now = handlers_;
    for (Handler& h : now) h(sender, args);
  }

 private:
  std::vector<Handler> handlers_;
};

/// The load cycle every ad of the primary network shares. Made by PrimaryAdSdk, owned by
/// whoever asked for it; a load still running when its ad is dropped is forgotten.
class PrimaryAd : public std::enable_shared_from_this<PrimaryAd> {
 public:
  virtual ~PrimaryAd() = default;
  const std::string& adUnitId() const { return adUnitId_; }
  /// Starts a load that fills, or fails, after the network's fill delay; it replaces a
  /// load in progress or an ad already loaded.
  void loadAd(const AdRequest& request);
  /// An ad has filled and has not been shown yet.
  bool isLoaded() const { return state_ == State::Loaded; }
  /// Loads asked for and ads put on screen so far (for the simulator's record).
  int requests() const { return requests_; }
  int shows() const { return shows_; }

 protected:
  PrimaryAd(PrimaryAdSdk& sdk, std::string adUnitId);
  /// A load ended, filled or not.
  virtual void loadEnded(bool filled) {}
  /// A full-screen ad is used up by showing it.
  void consume() { state_ = State::Idle; }
  Ref<PrimaryAdSdk> sdk_;
  int shows_ = 0;

 private:
  enum class State { Idle, Loading, Loaded, Failed };
  void fillEnded(uint64_t generation, bool filled);

  std::string adUnitId_;
  State state_ = State::Idle;
  uint64_t generation_ = 0;
  int requests_ = 0;
};

/// A full-screen ad of one ad unit, loaded again after each show.
class InterstitialAd : public PrimaryAd {
 public:
  /// Shows the loaded ad as a card over everything; nothing when none is loaded.
  void show();
  /// Raised once the player has closed a shown ad.
  AdEvent<InterstitialAd, AdEventArgs> onAdClosed;

 private:
  friend class PrimaryAdSdk;
  using PrimaryAd::PrimaryAd;
};

/// A full-screen ad that pays a reward once it has been watched.
class RewardedAd : public PrimaryAd {
 public:
  /// Shows the loaded ad as a card over everything; nothing when none is loaded.
  void show();
  /// Raised when the player closes a shown ad, before onAdClosed.
  AdEvent<RewardedAd, Reward> onUserEarnedReward;
  AdEvent<RewardedAd, AdEventArgs> onAdClosed;

 private:
  friend class PrimaryAdSdk;
  using PrimaryAd::PrimaryAd;
};

/// A banner strip at the bottom of the screen; it appears once loaded until hidden.
class BannerView : public PrimaryAd {
 public:
  /// Shows the strip, in front of everything, once (or as soon as) it has loaded.
  void show();
  /// Hides the strip; the banner stays loaded.
  void hide();
  /// The strip is on screen.
  bool isShowing() const { return display_.onScreen(); }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  friend class PrimaryAdSdk;
  BannerView(PrimaryAdSdk& sdk, std::string adUnitId, AdSize size, AdPosition position);
  void loadEnded(bool filled) override;

  AdSize size_;
  AdPosition position_;
  BannerDisplay display_{true};
};

/// Local stand-in of the primary ad network: interstitial, banner and rewarded ads that
/// fill after a simulated delay and show a house creative. Reaches no server.
class PrimaryAdSdk : public AdNetwork {
 public:
  /// The engine's primary network, made on first use.
  static PrimaryAdSdk& on(Engine& engine);

  /// The account the app is registered under; initialisation is not ready without one.
  std::string publisherAccount;

  /// Answers onComplete on the next frame. Loads need not wait for it.
  void initialize(std::function<void(const InitializationStatus&)> onComplete);
  /// Initialisation has answered ready.
  bool initialized() const { return initialized_; }

  /// A new ad of the unit, not yet loaded; the caller owns it.
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId);
  std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position);
  std::shared_ptr<RewardedAd> createRewarded(const std::string& adUnitId);

 private:
  bool initialized_ = false;
};

}  // namespace bh
