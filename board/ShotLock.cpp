/*
 * Stores each lock reason as one bit of reasons_, so repeated holds need a single release and
 * releasing one reason leaves the other held.
 */
#include "board/ShotLock.h"

namespace bh {

namespace {

// LOCK_SHOT gives 1 and LOCK_CLEARING gives 2; a byte fits reasons 0 to 7.
uint8_t bit(SHOT_LOCK_REASON reason) { return static_cast<uint8_t>(1u << reason); }

}  // namespace

void ShotLock::hold(SHOT_LOCK_REASON reason) { reasons_ |= bit(reason); }

void ShotLock::release(SHOT_LOCK_REASON reason) { reasons_ &= static_cast<uint8_t>(~bit(reason)); }

bool ShotLock::heldFor(SHOT_LOCK_REASON reason) const { return (reasons_ & bit(reason)) != 0; }

std::vector<std::string> ShotLock::reasons() const {
  std::vector<std::string> names;
  if (heldFor(LOCK_SHOT)) names.emplace_back("shot");
  if (heldFor(LOCK_CLEARING)) names.emplace_back("clearing");
  return names;
}

}  // namespace bh
