#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "run/LevelStruct.h"

namespace bh {

class GameObject;

/// The goal card shown at the start of a level: the dragon to free, by mode. Nobody else
/// hides it, so it hides itself after a while or on a press.
class TutView : public Component {
 public:
  // Content.
  Ref<GameObject> babyDragon;
  Ref<GameObject> dadDragon;
  /// Seconds the card stays up unless the player presses first.
  float showSeconds = 3;

  void awake() override;
  void onEnable() override;
  void update() override;
  /// Shows the dad dragon for a round level, the baby dragon for a classic one.
  void updateGameMode(GAME_MODE modeGame);

 private:
  void hide();
};

}  // namespace bh
