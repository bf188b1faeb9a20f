#pragma once
#include "platform/render/Image.h"

namespace bh::content {

/// An aim dot (32 × 32) in the colour of the loaded ball: kinds 0–4 the five colours,
/// then 5 lightning, 6 bomb and 7 fire.
Image drawAimDot(int kind);
/// The gun's round launcher plate: a dark well with a gold rim (256 × 256).
Image drawGunBody();
/// The seat of the waiting ball (96 × 96).
Image drawGunSeat();
/// The gold ring that glows round a loaded fire ball (128 × 128).
Image drawFireGlow();

}  // namespace bh::content
