/*
 * Declares one parameterless function per sound, each returning a shared read-only clip. The
 * common signature lets SoundBank.cpp hold them in tables of function pointers and start some
 * through std::async.
 */
#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"

namespace bh::recipes {

using Clip = std::shared_ptr<const AudioClip>;

// Effects, one per game event.
Clip rotateMap();
Clip fire();
Clip stopBall();
Clip ballBroken();
Clip swapItem();
Clip hitBorder();
Clip boing();
Clip star();
Clip fireWork();
Clip clapHand();
Clip lightning();
Clip bombExplode();
Clip click();
Clip gotDragon();
Clip dragonWing();
Clip freeBabyDragon();
Clip warning();
Clip clearFog();
Clip great();
Clip perfect();
Clip nice();
Clip gameOver();
Clip specialFire();
Clip win();
Clip buyItem();

// Music loops.
Clip levelMusic();
Clip mapMusic();

}  // namespace bh::recipes
