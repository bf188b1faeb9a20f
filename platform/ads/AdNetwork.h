#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/Sprite.h"

namespace bh {

class AdCloseButton;
class GameObject;

/// How a local ad network behaves; filled from the ad settings.
struct AdNetworkOptions {
  /// Game seconds from a load request to its fill (or its failure).
  float fillDelaySeconds = 1.5f;
  /// Every load fails: the network has no ad to serve.
  bool noFill = false;
};

/// What the networks serve: one house ad. Sprites left empty are drawn as plain panels.
struct AdCreative {
  /// The full-screen card's picture, drawn 420 × 420 reference pixels.
  Sprite picture;
  /// The banner's icon, drawn 60 × 60 reference pixels.
  Sprite icon;
  std::string headline = "Ad";
  std::string body;
  std::string callToAction = "OK";
  /// Where the call to action leads, opened with the application's link opener; empty:
  /// the action only logs that it has nowhere to go (and closes a card).
  std::string link;
};

/// Reference-pixel sizes of what the networks draw.
inline constexpr Vec2 kAdCardSize{460, 720};
inline constexpr Vec2 kStandardBannerSize{480, 75};

/// Base of the local ad network stand-ins: a component on its own object that survives
/// scene loads, serving one house creative after a simulated fill delay.
class AdNetwork : public Component {
 public:
  AdNetworkOptions options;
  AdCreative creative;

  /// Calls done(filled) after options.fillDelaySeconds of game time; filled is false
  /// while options.noFill holds at that moment. Dropped when this network is gone.
  void requestFill(std::function<void(bool filled)> done);
  /// Calls fn on the next frame; dropped when this network is gone.
  void nextFrameCall(std::function<void()> fn);
  /// The call to action: opens the creative's link.
  void openLink();

  /// A full-screen card over everything drawn so far: a dimmed backdrop that keeps the
  /// pointer off what lies behind, the creative, a badge with label and a close button.
  /// onClosed runs once, when the player closes it (close button or call to action,
  /// which opens the creative's link first).
  GameObject* showCard(const std::string& label, std::function<void()> onClosed);

 protected:
  /// The engine's network of type T, made on first use on its own object, which survives
  /// scene loads.
  template <class T>
  static T& findOrMake(Engine& engine, const char* objectName) {
    if (T* found = engine.findObjectOfType<T>()) return *found;
    GameObject* o = engine.createObject(objectName);
    o->keepAcrossScenes();
    return *o->addComponent<T>();
  }

 private:
  Sequence callAfter(float seconds, std::function<void()> fn);
};

/// The on-screen part of one banner: a strip at the bottom, drawn while the banner is
/// loaded and visible, put in front of everything each time it is shown. Its close
/// button hides it; its call to action opens the creative's link and leaves it shown.
class BannerDisplay {
 public:
  /// showWhenLoaded: a new banner appears as soon as it loads, until someone hides it.
  explicit BannerDisplay(bool showWhenLoaded) : visible_(showWhenLoaded) {}
  BannerDisplay(const BannerDisplay&) = delete;
  BannerDisplay& operator=(const BannerDisplay&) = delete;
  ~BannerDisplay();

  /// A loaded banner appears when visible; one that lost its ad disappears.
  void setLoaded(AdNetwork& network, bool loaded);
  /// Visible from now on, brought in front of everything drawn so far.
  void show(AdNetwork& network);
  /// Not visible until the next show; it stays loaded.
  void hide();
  bool loaded() const { return loaded_; }
  /// The strip is on screen (loaded and visible).
  bool onScreen() const { return static_cast<bool>(strip_); }

 private:
  void rebuild(AdNetwork& network);
  void removeStrip();

  Ref<GameObject> strip_;
  Ref<AdCloseButton> closeButton_;
  bool loaded_ = false;
  bool visible_;
};

}  // namespace bh
