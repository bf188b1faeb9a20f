#pragma once
#include "board/Ball.h"
#include "platform/core/Component.h"

namespace bh {

/// One icon of the special-ball bag; a tap on it asks the bag for its kind of ball.
class ItemDragonShop : public Component {
 public:
  // Content.
  SPECIALBALL_TYPE type = SPECIAL_NONE;

  void onTap() override;
};

}  // namespace bh
