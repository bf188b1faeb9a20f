#pragma once
#include "feel/FeelLooks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {
struct BoardDragon;
struct BoardEvents;
struct BoardScore;
class Ball;
class ParticleRenderer;
}  // namespace bh

namespace bh::content {

class FallingBallLooks;
class ScorePopups;
class ScreenShake;

/// How the board feels: it hears the board's news and answers with looks only. A pop
/// bursts into chips of the ball's colour, points rise from where they were earned, a bomb
/// shakes the screen, balls cut loose tumble and bounce, a freed dragon sparkles. Nothing
/// here changes the game or draws from its generator.
class BoardFeel : public Component {
 public:
  Ref<ParticleRenderer> particles;
  Ref<ScorePopups> popups;
  Ref<FallingBallLooks> falling;
  Ref<ScreenShake> shake;
  FeelLooks looks;
  /// How far a bomb shakes the screen, world units.
  float bombShake = 0.18f;
  /// With reduced motion a burst throws this many times fewer particles.
  int calmShare = 3;

  void listenTo(BoardEvents& events);

 private:
  void scored(const BoardScore& score);
  void burst(const Ball& ball, Vec2 at);
  void followFallers();
  void dragonFreed(const BoardDragon& dragon);
  ParticleBurst paced(ParticleBurst look) const;
};

}  // namespace bh::content
