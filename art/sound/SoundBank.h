#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace bh {

/// Every clip of the game, made once per process.
struct SoundBank {
  using Clip = std::shared_ptr<const AudioClip>;
  Clip rotateMap, fire, stopBall, ballBroken, swapItem, hitBorder, boing, star, fireWork,
      clapHand, lightning, background, bombExplode, click, gotDragon, dragonWing,
      freeBabyDragon, warning, map, clearFog, great, perfect, nice, gameOver, specialFire, win,
      buyItem;
  /// Wall-clock seconds the synthesis took (0 for baked clips).
  double synthesisSeconds = 0;
};

/// The bank, made on the first call: the clips useBakedSounds gave, else synthesised
/// (about 0.1 s in an optimised build).
const SoundBank& soundBank();

/// Every clip of a bank, in a fixed order.
std::vector<SoundBank::Clip> bankClips(const SoundBank& bank);
/// The bank of clips in bankClips' order; nullopt when there are more or fewer.
std::optional<SoundBank> bankOf(const std::vector<SoundBank::Clip>& clips);
/// Clips for soundBank() to use instead of synthesising; only before its first call.
void useBakedSounds(SoundBank baked);

}  // namespace bh
