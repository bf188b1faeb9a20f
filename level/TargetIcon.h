#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/LevelStruct.h"

namespace bh {

class TargetDragon;

/// The HUD icon that counts the freed dragons. Its object's position is a logical screen
/// point (pixels, origin bottom-left): the flying dragon copies are made its children and
/// fly to that position.
class TargetIcon : public Component {
 public:
  // Content.
  Ref<TargetDragon> babyDragon;
  Ref<TargetDragon> dadDragon;

  GAME_MODE gMode = GAME_CLASSIC;

  /// Shows the baby icon for a classic level, the dad dragon's for a round one.
  void updateMode(GAME_MODE modeGame);
  /// A flying copy has arrived: sound, catch animation and one more rescue counted.
  void gotItem();
};

}  // namespace bh
