/*
 * Catches balls that reach the bottom, scores them and starts their delayed burst; a ball still on
 * the fired layer also ends its shot.
 */
#include "board/BotBorder.h"

#include "audio/SoundManager.h"
#include "board/Ball.h"
#include "board/MatrixCore.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace bh {

void BotBorder::onTriggerEnter(Collider& other) { caught(other); }
void BotBorder::onCollisionEnter(Collider& other) { caught(other); }

// With the border at -5, offset 0.5, height 2 and scale 1.5, the edge is -5 + (0.5 + 1) * 1.5 =
// -2.75.
float BotBorder::topEdge() const {
  float y = transform().position().y;
  const BoxCollider* box = gameObject()->getComponent<BoxCollider>();
  if (!box) return y;
  return y + (box->offset().y + box->size().y * 0.5f) * transform().lossyScale().y;
}

void BotBorder::caught(Collider& other) {
  GameObject* o = other.gameObject();
  if (!o->compareTag("Ball") && !o->compareTag("FallingBall")) return;
  Ball* ball = o->getComponent<Ball>();
  // A fire ball ends its shot as it leaves the view, never here.
  if (!ball || ball->isExploded || ball->specialType == SPECIAL_FIRE) return;
  MatrixCore* board = service<MatrixCore>();
  if (board && o->layer == engine().physics().layer("FiredBall")) {
    board->endShot();
    board->checkGameOver();
  }
  // These 2 points add to the burst's own: a plain ball brings 2 + 8 = 10.
  if (board) board->events.scored.emit({2, ball});
  if (SoundManager* s = maybeService<SoundManager>()) s->playBoingSound();
  startSequence(ball->corRotineExplode());
}

}  // namespace bh
