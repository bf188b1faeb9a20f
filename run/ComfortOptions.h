#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "run/StoreKeys.h"

namespace bh {

class Store;

/// The player's comfort options, one yes/no value each.
enum class Comfort {
  /// The gun's controls, the mascot and the shots badge on the other side.
  LeftHanded,
  /// No shake, no zoom, quicker transitions, fewer particles.
  ReducedMotion,
  /// The white symbols on the colour balls.
  BallSymbols,
  /// A darker backdrop and outlined balls.
  HighContrast,
  /// The aim dots follow the bounce; off, they end at the first contact.
  FullAimPath,
};

/// Keeps the comfort options for the whole run: read from the store on creation, and
/// stored at once on every change, which goes out as news to whatever shows it.
class ComfortOptions : public Component {
 public:
  static inline const std::string& KEY_LEFT_HANDED = keys::kLeftHanded;
  static inline const std::string& KEY_REDUCED_MOTION = keys::kReducedMotion;
  static inline const std::string& KEY_BALL_SYMBOLS = keys::kBallSymbols;
  static inline const std::string& KEY_HIGH_CONTRAST = keys::kHighContrast;
  static inline const std::string& KEY_FULL_AIM_PATH = keys::kFullAimPath;

  /// Emitted after an option changed and was stored.
  Signal<Comfort> changed;

  void awake() override;

  bool on(Comfort option) const { return values_[index(option)]; }
  /// Sets, stores and flushes the option; news goes out only when it changed.
  void set(Comfort option, bool value);
  void toggle(Comfort option) { set(option, !on(option)); }

  /// The option as this run has it, or as the store has it when no options object lives.
  static bool current(Comfort option);
  /// Calls show with the option's value now and after every change of it, for as long as
  /// listener lives.
  static void follow(const Object& listener, Comfort option, std::function<void(bool)> show);
  /// The option as stored, or its default.
  static bool stored(const Store& store, Comfort option);
  static const std::string& keyOf(Comfort option);

 private:
  static constexpr int kCount = 5;
  static int index(Comfort option) { return static_cast<int>(option); }

  bool values_[kCount] = {};
};

}  // namespace bh
