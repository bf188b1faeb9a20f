/*
 * Reads and writes the player's progress through the engine's store. Progress::of returns the
 * claimed service or builds one and loads its unlock. Only lastLockLevel mirrors a stored value in
 * memory; the getters ask the store each time, and their defaults stand in for missing keys.
 */
#include "run/Progress.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/store/Store.h"
#include "run/StoreKeys.h"

namespace bh {

namespace {
std::string starKey(int32_t level) { return keys::kStarLevel + std::to_string(level); }
int yes(bool on) { return on ? 1 : 0; }
}  // namespace

Progress& Progress::of(Engine& engine) {
  if (Progress* p = engine.services().maybe<Progress>()) return *p;
  GameObject* o = engine.createObject("Progress");
  o->keepAcrossScenes();
  auto* p = o->addComponent<Progress>();
  // Claimed so that the next call finds this object instead of building a second one.
  engine.services().claim(p);
  p->readUnlock();
  return *p;
}

Store& Progress::store() const { return engine().store(); }

void Progress::readUnlock() { lastLockLevel = store().getInt(keys::kLastLockLevel, 1); }

void Progress::unlockAfterWin(int32_t level) {
  // With lastLockLevel at 5, a win of level 5 stores 6, while a win of level 3 clears the flag and
  // stores nothing.
  unlockNewLevel = level >= lastLockLevel;
  if (!unlockNewLevel) return;
  lastLockLevel = level + 1;
  store().setInt(keys::kLastLockLevel, lastLockLevel);
  store().flush();
}

int32_t Progress::stars(int32_t level) const { return store().getInt(starKey(level), 0); }

void Progress::recordStars(int32_t level, int32_t count) {
  // A tie writes nothing, and neither does a count of 0, since a missing entry already reads as 0.
  if (count <= stars(level)) return;
  store().setInt(starKey(level), count);
  store().flush();
}

int32_t Progress::coins() const { return store().getInt(keys::kCoin, 10); }

SpecialStock Progress::stock() const {
  const Store& s = store();
  // The order must match the fields of SpecialStock: lightning, fire, bomb.
  return {s.getInt(keys::kThunderBallCount, 1), s.getInt(keys::kFireBallCount, 1), s.getInt(keys::kBombBallCount, 1)};
}

void Progress::storeCoins(int32_t coins) {
  store().setInt(keys::kCoin, coins);
  store().flush();
}

void Progress::storeWallet(int32_t coins, SpecialStock stock) {
  // Stock and coins are all set before the one flush, so a flush never sees only part of this
  // change.
  Store& s = store();
  s.setInt(keys::kThunderBallCount, stock.lightning);
  s.setInt(keys::kFireBallCount, stock.fire);
  s.setInt(keys::kBombBallCount, stock.bomb);
  s.setInt(keys::kCoin, coins);
  s.flush();
}

// A missing switch reads as on; a stored number other than 1 reads as off.
bool Progress::musicOn() const { return store().getInt(keys::kMusic, 1) == 1; }
bool Progress::effectsOn() const { return store().getInt(keys::kEffect, 1) == 1; }

void Progress::storeSoundSwitches(bool music, bool effects) {
  store().setInt(keys::kMusic, yes(music));
  store().setInt(keys::kEffect, yes(effects));
  store().flush();
}

}  // namespace bh
