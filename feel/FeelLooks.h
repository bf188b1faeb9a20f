#pragma once
#include "platform/render/ParticleRenderer.h"

namespace bh {
class Ball;
class Renderer;
}  // namespace bh

namespace bh::content {

/// The board's particle effects, made once per scene from the effect art.
struct FeelLooks {
  /// A ball's shell breaking into chips.
  ParticleBurst shards;
  /// Sparks thrown off with the chips.
  ParticleBurst sparks;
  /// The brief glow where a ball was.
  ParticleBurst flash;
  /// A bomb's blast: more chips, flung further.
  ParticleBurst blast;
  /// The sparkle around a dragon breaking free.
  ParticleBurst freed;
};

FeelLooks feelLooks(Renderer& renderer);

/// What a burst of this ball is tinted with: its colour, or its special ball's.
Color burstColour(const Ball& ball);
/// The sparkle colour of a freed dragon.
Color freedColour();

}  // namespace bh::content
