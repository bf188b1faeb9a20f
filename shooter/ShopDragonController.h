#pragma once
#include <cstdint>
#include <vector>

#include "board/Ball.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bh {

class GameObject;
class TextRenderer;

/// The special-ball bag beside the gun: its item icons fly out to their places when it
/// opens and back in when it closes; an icon loads its special ball into the gun.
class ShopDragonController : public Component {
 public:
  // Content.
  /// The item icons, each carrying an ItemDragonShop.
  std::vector<Ref<GameObject>> listItem;
  /// Where every icon rests while the bag is closed (local).
  Vec3 locationBag;
  /// Where icon i rests while the bag is open (local), one per icon.
  std::vector<Vec3> locationItemList;
  Ref<TextRenderer> textCountBallFire;
  Ref<TextRenderer> textCountBallBomb;
  Ref<TextRenderer> textCountBallLightning;

  /// The place each icon is moving to.
  std::vector<Vec3> currentLocationToGoList;
  /// The scale every icon is moving to: 1 open, 0 closed.
  float currentScale = 0;
  bool isShowShop = false;

  void start() override;
  void update() override;
  /// A tap on the bag opens or closes it, only while the level is playing.
  void onTap() override;

  /// Writes the level controller's three stock counts into their texts.
  void resetView();
  void showShop();
  void closeShop();
  /// Loads a special ball of that kind into the gun and spends one from the stock; asks
  /// for the coin shop when there is none.
  void tapSpecialBall(SPECIALBALL_TYPE type);

 private:
  void refundItem();
  void aimIconsAt(bool open);
};

}  // namespace bh
