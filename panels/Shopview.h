#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bh {

class CellShop;
class UiAnimator;
class UiText;

/// The coin shop over a running level: the wallet, the three special-ball counts, and
/// one ball per tap for coins, each purchase or refusal told by a toast.
class Shopview : public Component {
 public:
  // Content.
  Ref<UiText> textSumCoin;
  Ref<UiText> txtSumLightning;
  Ref<UiText> txtSumFire;
  Ref<UiText> txtSumBomb;
  /// Price of offer i, in coins: 0 a bomb ball, 1 a lightning ball, 2 a fire ball.
  std::vector<int32_t> costList;
  std::vector<Ref<CellShop>> cellShopsList;
  /// A toast's line keeps within this many reference pixels of the panel's middle, on
  /// the card (0: anywhere).
  float toastHalfWidth = 0;

  void awake() override;
  void start() override;
  /// The wallet and stock as they are when the shop opens.
  void onEnable() override { resetView(); }
  /// Shows the wallet and the three counts.
  void resetView();
  void tapBuyButtonAtIndex(int index);
  void tapCancel();
  /// The end of the closing animation: hands the level back to play.
  void finishGoneView();

 private:
  void showToast(const std::string& text, Color color, Vec2 at);

  UiAnimator* animator_ = nullptr;
};

}  // namespace bh
