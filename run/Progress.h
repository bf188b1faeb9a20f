#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "run/LevelStruct.h"

namespace bh {

class Engine;
class Store;

/// The special balls the player owns.
struct SpecialStock {
  int32_t lightning = 1;
  int32_t fire = 1;
  int32_t bomb = 1;
};

/// The run-wide state of one engine: the level being played, the unlock, the welcome
/// cloud, the wallet and its stock, each level's stars and the sound switches. The unlock
/// is read from the store on first use, whatever scene the run starts in; the rest is read
/// where it is asked for, so the store stays the one record. Each change that must
/// outlive the run is stored and flushed before the call returns.
class Progress : public Component {
 public:
  /// The engine's progress, made and read from its store when first asked for.
  static Progress& of(Engine& engine);

  /// The level the level scene plays.
  LevelStruct currentLevel;
  /// The highest level the player may play (from 1).
  int32_t lastLockLevel = 1;
  /// A win of the newest level unlocked the next one: the map plays the unlock.
  bool unlockNewLevel = false;
  /// The map's welcome cloud played since the title was left.
  bool welcomeShown = false;

  /// Sets lastLockLevel as stored.
  void readUnlock();
  /// After a win of level: the next level unlocks when level was the newest. Stores it
  /// and sets unlockNewLevel to whether it did.
  void unlockAfterWin(int32_t level);

  /// The best stars stored for the level, 0 when never won.
  int32_t stars(int32_t level) const;
  /// Stores count as the level's best when it beats the stored one.
  void recordStars(int32_t level, int32_t count);

  int32_t coins() const;
  SpecialStock stock() const;
  void storeCoins(int32_t coins);
  void storeWallet(int32_t coins, SpecialStock stock);

  bool musicOn() const;
  bool effectsOn() const;
  void storeSoundSwitches(bool music, bool effects);

 private:
  Store& store() const;
};

}  // namespace bh
