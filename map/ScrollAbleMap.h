#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {

class Challenger;

/// One segment of the level map: ten nodes showing ten consecutive levels.
class ScrollAbleMap : public Component {
 public:
  static constexpr size_t kNodesUsed = 10;

  /// Content: the nodes, lowest level first; the first ten are used.
  std::vector<Ref<Challenger>> challengeList;
  /// The level of node 0.
  int32_t startLevel = 1;

  /// Node i shows level lv + i.
  void setStartLevel(int32_t lv);
};

}  // namespace bh
