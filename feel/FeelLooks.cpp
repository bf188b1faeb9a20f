/*
 * Builds the scene's particle bursts from painted art and picks the colours to tint them with.
 * feelLooks paints three images once and shares their sprites among the five bursts, so chips and
 * sparks look alike everywhere and the bursts differ by their numbers. The two colour functions
 * keep no state.
 */
#include "feel/FeelLooks.h"

#include "art/paint/BallArt.h"
#include "art/paint/EffectArt.h"
#include "board/Ball.h"
#include "board/BallKind.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"

namespace bh::content {

namespace {
constexpr int kPieceSprite = 32, kGlowSprite = 64;
}  // namespace

FeelLooks feelLooks(Renderer& r) {
  Sprite shard = r.makeSprite(drawShard(kPieceSprite), {1, 1});
  Sprite spark = r.makeSprite(drawSpark(kPieceSprite), {1, 1});
  Sprite glow = r.makeSprite(drawGlow(kGlowSprite), {1, 1});
  FeelLooks looks;
  looks.shards = {.sprites = {shard}, .count = 10, .speedMin = 2.5f, .speedMax = 7, .startRadius = 0.2f,
                  .lifeMin = 0.35f, .lifeMax = 0.6f, .sizeMin = 0.2f, .sizeMax = 0.38f, .endScale = 0.45f,
                  .spinMax = 600, .gravity = {0, -16}, .drag = 1.4f};
  looks.sparks = {.sprites = {spark}, .count = 4, .speedMin = 1.5f, .speedMax = 4, .startRadius = 0.15f,
                  .lifeMin = 0.25f, .lifeMax = 0.45f, .sizeMin = 0.2f, .sizeMax = 0.34f, .endScale = 0.2f,
                  .spinMax = 200, .gravity = {0, -3}, .drag = 2.5f};
  // Speed, spin and gravity are zero and each minimum equals its maximum, so every flash is the
  // same single glow, staying where it appears.
  looks.flash = {.sprites = {glow}, .count = 1, .speedMin = 0, .speedMax = 0, .lifeMin = 0.2f, .lifeMax = 0.2f,
                 .sizeMin = 1.1f, .sizeMax = 1.1f, .endScale = 1.7f, .spinMax = 0, .gravity = {}, .drag = 0};
  // Mixes chips and sparks in one burst of 26, against 10 and 4 for an ordinary ball.
  looks.blast = {.sprites = {shard, spark}, .count = 26, .speedMin = 4, .speedMax = 11, .startRadius = 0.3f,
                 .lifeMin = 0.45f, .lifeMax = 0.8f, .sizeMin = 0.18f, .sizeMax = 0.38f, .endScale = 0.35f,
                 .spinMax = 700, .gravity = {0, -14}, .drag = 1.6f};
  looks.freed = {.sprites = {spark}, .count = 14, .speedMin = 1.5f, .speedMax = 4.5f, .startRadius = 0.35f,
                 .lifeMin = 0.5f, .lifeMax = 0.85f, .sizeMin = 0.2f, .sizeMax = 0.4f, .endScale = 0.25f,
                 .spinMax = 240, .gravity = {0, -2.5f}, .drag = 2};
  return looks;
}

// The special type goes before the kind: a special ball takes its special's colour whatever
// ballType holds. Blockers are picked out next, so colourOfBall is asked only about the remaining
// kinds.
Color burstColour(const Ball& ball) {
  switch (ball.specialType) {
    case SPECIAL_LIGHTNING: return hexColor(0x9be7ff);
    case SPECIAL_BOOM: return hexColor(0xffa040);
    case SPECIAL_FIRE: return hexColor(0xff6a2a);
    case SPECIAL_NONE: break;
  }
  if (ball.ballType == KIND_BLOCKER) return hexColor(0xb8c2cc);
  return colourOfBall(ball.ballType);
}

Color freedColour() { return hexColor(0xfff0a0); }

}  // namespace bh::content
