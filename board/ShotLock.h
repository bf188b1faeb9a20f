#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bh {

/// Why the shot lock is held.
enum SHOT_LOCK_REASON : uint8_t {
  /// The gun fired and the shot has not ended yet.
  LOCK_SHOT = 0,
  /// The clear sequence is exploding its list wave by wave.
  LOCK_CLEARING = 1,
};

/// The shot lock of the board: firing and the level's panels wait while it is held. Each
/// reason is held and released on its own; the lock is free once no reason is held.
class ShotLock {
 public:
  void hold(SHOT_LOCK_REASON reason);
  /// Releasing a reason that is not held changes nothing.
  void release(SHOT_LOCK_REASON reason);
  bool held() const { return reasons_ != 0; }
  bool heldFor(SHOT_LOCK_REASON reason) const;
  /// The names of the reasons held, in reason order ("shot", "clearing").
  std::vector<std::string> reasons() const;

 private:
  uint8_t reasons_ = 0;
};

}  // namespace bh
