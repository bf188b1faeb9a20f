#pragma once
#include "platform/render/Image.h"

namespace bh::content {

/// The score slider's track (200 × 24) and its gold fill (186 × 12).
Image drawSliderTrack();
Image drawSliderFill();
/// The goal card: a gold-framed purple panel with a glow behind its dragon (440 × 86).
Image drawGoalCard();
/// The out-of-moves notice's panel (400 × 120).
Image drawNoMovePanel();

}  // namespace bh::content
