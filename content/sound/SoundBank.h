#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"

namespace bh {

/// Every clip of the game, synthesised once per process.
struct SoundBank {
  using Clip = std::shared_ptr<const AudioClip>;
  Clip rotateMap, fire, stopBall, ballBroken, swapItem, hitBorder, boing, star, fireWork,
      clapHand, lightning, background, bombExplode, click, gotDragon, dragonWing,
      freeBabyDragon, warning, map, clearFog, great, perfect, nice, gameOver, specialFire, win,
      buyItem;
  /// Wall-clock seconds the synthesis took.
  double synthesisSeconds = 0;
};

/// The bank, made on the first call (about 0.1 s in an optimised build).
const SoundBank& soundBank();

}  // namespace bh
