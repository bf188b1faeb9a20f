#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {

class Shopview;
class UiText;

/// One offer of the coin shop: its price, and the buy button that asks the shop.
class CellShop : public Component {
 public:
  // Content.
  Ref<UiText> textCost;
  Ref<Shopview> shopView;

  int32_t cost = 0;
  /// Set by the shop on its first frame.
  int32_t index = 0;

  void setCost(int32_t c);
  void tapBuy();
};

}  // namespace bh
