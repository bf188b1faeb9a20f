#pragma once
#include "platform/render/Image.h"

namespace bh::content {

/// A white cartoon glove pointing up, with a blue cuff (120 × 150; the fingertip at 44, 6).
Image drawIntroHand();
/// The lessons' dimming: a small dark square to be stretched over the view.
Image drawIntroOverlay();
/// A glowing gold dot of the lesson's aim line (32 × 32).
Image drawIntroGlowDot();
/// The white ring that shows where a finger taps (128 × 128).
Image drawIntroTapRing();
/// A round green button with a white tick (128 × 128).
Image drawIntroTick();

}  // namespace bh::content
