#pragma once
#include "platform/render/Image.h"

namespace bh::content {

/// The win panel's baby dragon, happy before a burst of rays (300 × 300).
Image drawHappyDragon();
/// The reward chest, shut (360 × 360).
Image drawClosedChest();
/// What an opened chest shows.
enum class ChestReward { Fire, Bomb, Lightning };
/// The chest thrown open on its reward, rays behind it (360 × 360).
Image drawOpenChest(ChestReward reward);
/// A white spark of the win's fireworks (32 × 32).
Image drawFireworkSpark();

}  // namespace bh::content
