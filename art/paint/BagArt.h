#pragma once
#include "platform/render/Image.h"

namespace bh::content {

/// A lightning ball (128 × 128): a blue sphere with a yellow bolt.
Image drawLightningBall();
/// A bomb ball (128 × 128): a dark sphere with a lit fuse and a burst on its belly.
Image drawBombBall();
/// A fire ball (128 × 128): an orange sphere holding a flame.
Image drawFireBall();
/// The special-ball bag: a leather pouch tied with a gold cord (192 × 192).
Image drawBag();
/// The round badge under a bag item's count (48 × 48).
Image drawCountBadge();

}  // namespace bh::content
