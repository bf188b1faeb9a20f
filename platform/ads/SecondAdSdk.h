#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/ads/AdNetwork.h"

namespace bh {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };

/// Hears how initialising the second network went.
class AdsInitializationListener {
 public:
  virtual ~AdsInitializationListener() = default;
  virtual void onInitializationComplete() = 0;
  virtual void onInitializationFailed(InitializationError error, const std::string& message) = 0;
};

/// Local stand-in of the second ad network: full-screen and banner placements, named by
/// id, that fill after a simulated delay and show a house creative. Reaches no server.
class SecondAdSdk : public AdNetwork {
 public:
  /// The engine's second network, made on first use.
  static SecondAdSdk& on(Engine& engine);

  /// Answers the listener on the next frame: complete for a game id, failed with
  /// InvalidArgument for an empty one. The listener must be a component (or another
  /// Object); its answer is dropped once it is gone. In test mode the ads say so;
  /// without per-placement loading a shown placement loads again by itself.
  void initialize(const std::string& gameId, bool testMode, bool perPlacementLoad,
                  AdsInitializationListener* listener);
  bool isInitialized() const { return initialized_; }

  /// Starts loading a full-screen placement; ignored while it is loading or loaded, and
  /// (with an "ads:" line) before initialisation has completed.
  void load(const std::string& placementId);
  bool isLoaded(const std::string& placementId) const;
  /// Shows the placement's loaded ad as a card over everything; nothing when it has none.
  void show(const std::string& placementId);

  /// Loads a banner placement: onLoaded, or onError with a message, after the fill delay
  /// (on the next frame before initialisation). A loaded banner waits to be shown.
  void loadBanner(const std::string& placementId, std::function<void()> onLoaded,
                  std::function<void(const std::string&)> onError);
  /// Shows the loaded banner placement at the network's default place, bottom centre.
  void showBanner(const std::string& placementId);
  /// Hides the banner; it stays loaded.
  void hideBanner();
  bool bannerShowing() const { return banner_.onScreen(); }

 private:
  enum class Placement { Idle, Loading, Loaded };

  std::map<std::string, Placement> placements_;
  std::string bannerPlacement_;
  BannerDisplay banner_{false};
  bool initialized_ = false;
  bool testMode_ = false;
  bool perPlacementLoad_ = true;
};

}  // namespace bh
