/*
 * Numbers the map nodes upwards from one start level: 11 gives 11 to 20, and an empty ref is
 * skipped.
 */
#include "map/ScrollAbleMap.h"

#include "map/Challenger.h"

namespace bh {

void ScrollAbleMap::setStartLevel(int32_t lv) {
  startLevel = lv;
  for (size_t i = 0; i < challengeList.size() && i < kNodesUsed; ++i)
    if (Challenger* node = challengeList[i].get()) node->setLevel(startLevel + static_cast<int32_t>(i));
}

}  // namespace bh
