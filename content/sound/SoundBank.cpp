/*
 * Builds the whole bank on the first soundBank() call and hands out that same object afterwards.
 * Both music loops are started first, the effects are then made one by one on the calling thread,
 * and the loops are collected last. The clock is read after both are in, so the measured time
 * covers them too.
 */
#include "content/sound/SoundBank.h"

#include <chrono>
#include <future>
#include <system_error>

#include "content/sound/Recipes.h"

namespace bh {

namespace {

// The music loops take most of the work; they are made beside the effects when a thread
// can be had, and in turn otherwise.
std::future<SoundBank::Clip> aside(SoundBank::Clip (*recipe)()) {
#ifdef BUBBLEHATCH_NO_THREADS
  return std::async(std::launch::deferred, recipe);
#else
  try {
    // Throws system_error when no thread can be started; the deferred fallback runs the recipe
    // inside get() instead.
    return std::async(std::launch::async, recipe);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, recipe);
  }
#endif
}

SoundBank synthesise() {
  auto begin = std::chrono::steady_clock::now();
  using namespace recipes;
  std::future<SoundBank::Clip> level = aside(levelMusic), map = aside(mapMusic);
  SoundBank b;
  b.rotateMap = rotateMap();
  b.fire = fire();
  b.stopBall = stopBall();
  b.ballBroken = ballBroken();
  b.swapItem = swapItem();
  b.hitBorder = hitBorder();
  b.boing = boing();
  b.star = star();
  b.fireWork = fireWork();
  b.clapHand = clapHand();
  b.lightning = lightning();
  b.bombExplode = bombExplode();
  b.click = click();
  b.gotDragon = gotDragon();
  b.dragonWing = dragonWing();
  b.freeBabyDragon = freeBabyDragon();
  b.warning = warning();
  b.clearFog = clearFog();
  b.great = great();
  b.perfect = perfect();
  b.nice = nice();
  b.gameOver = gameOver();
  b.specialFire = specialFire();
  b.win = win();
  b.buyItem = buyItem();
  b.background = level.get();
  b.map = map.get();
  b.synthesisSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return b;
}
}  // namespace

const SoundBank& soundBank() {
  // A local static is initialised once even if several threads arrive together; the others wait
  // for it.
  static const SoundBank bank = synthesise();
  return bank;
}

}  // namespace bh
