/*
 * Answers board events with particles, score popups, falling-ball looks and a screen shake,
 * reading the balls without changing them. listenTo connects the handlers, and each helper object
 * may be unset, in which case its effect is skipped.
 */
#include "feel/BoardFeel.h"

#include <algorithm>

#include "board/Ball.h"
#include "board/BoardEvents.h"
#include "feel/FallingBallLooks.h"
#include "feel/ScorePopups.h"
#include "feel/ScreenShake.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleRenderer.h"
#include "run/ComfortOptions.h"

namespace bh::content {

void BoardFeel::listenTo(BoardEvents& events) {
  events.scored.connect(*this, [this](const BoardScore& score) { scored(score); });
  events.dropped.connect(*this, [this](int32_t) { followFallers(); });
  events.dragonFreed.connect(*this, [this](const BoardDragon& dragon) { dragonFreed(dragon); });
}

void BoardFeel::scored(const BoardScore& score) {
  if (!score.ball) return;
  const Ball& ball = *score.ball;
  // A ball the board let go all at once is first heard of when the bottom catches it.
  if (falling) falling->follow(ball);
  // The falling look may draw a ball away from its body, so effects start at the drawn place when
  // there is one.
  std::optional<Vec2> drawn = falling ? falling->drawnAt(ball) : std::nullopt;
  Vec2 at = drawn ? *drawn : ball.transform().position().xy();
  if (ball.currentBallState == BALL_DESTROY) burst(ball, at);
  if (popups) popups->show(score.points, at, &ball);
}

// A player who asked for reduced motion gets no shake.
void BoardFeel::burst(const Ball& ball, Vec2 at) {
  bool bomb = ball.specialType == SPECIAL_BOOM;
  bool calm = ComfortOptions::current(Comfort::ReducedMotion);
  if (bomb && shake && !calm) shake->shake(bombShake);
  if (!particles) return;
  Color colour = burstColour(ball);
  // The flash is the ball's colour moved halfway to white: a channel of 0.2 becomes 0.6.
  particles->burst(looks.flash, at, {lerp(colour.r, 1, 0.5f), lerp(colour.g, 1, 0.5f), lerp(colour.b, 1, 0.5f), 0.9f});
  particles->burst(paced(bomb ? looks.blast : looks.shards), at, colour);
  particles->burst(paced(looks.sparks), at, {1, 1, 1, 1});
}

ParticleBurst BoardFeel::paced(ParticleBurst look) const {
  // Whole-number division, kept at one or more: with a share of 3, 20 particles become 6 and 2
  // become 1.
  if (ComfortOptions::current(Comfort::ReducedMotion)) look.count = std::max(1, look.count / calmShare);
  return look;
}

void BoardFeel::followFallers() {
  if (!falling) return;
  // Scans every ball; follow itself passes over those not falling or already followed.
  for (Ball* ball : engine().findObjectsOfType<Ball>()) falling->follow(*ball);
}

void BoardFeel::dragonFreed(const BoardDragon& dragon) {
  if (!particles) return;
  particles->burst(paced(looks.freed), dragon.position.xy(), freedColour());
}

}  // namespace bh::content
