/*
 * Draws ball pictures in the style the comfort options ask for and keeps each as a sprite, so it
 * is drawn once per kind, special type and style. BallStyles offers itself as a service in awake;
 * paintInStyle reaches it there, and does nothing where there is none. A change of either option
 * repaints the balls found in the engine.
 */
#include "feel/BallStyles.h"

#include "art/paint/BagArt.h"
#include "board/Ball.h"
#include "board/BallKind.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ComfortOptions.h"

namespace bh::content {

namespace {

Image pictureOf(const Ball& ball, BallStyle style) {
  if (ball.specialType == SPECIAL_NONE) return drawBoardBall(ball.ballType, style);
  Image special = drawSpecialBall(ball.specialType);
  return style.outlined ? outlineBall(special) : special;
}

}  // namespace

Image drawBoardBall(int kind, BallStyle style) {
  constexpr int px = 128;
  Image ball;
  switch (kind) {
    case KIND_BABY_DRAGON: ball = drawDragonBall(px); break;
    case KIND_DAD_DRAGON: ball = drawDadDragon(px * 2); break;
    case KIND_BLOCKER: ball = drawBlocker(px); break;
    // Returns without the outline step below, since drawColourBall gets the whole style itself.
    default: return drawColourBall(kind, px, style);
  }
  return style.outlined ? outlineBall(ball) : ball;
}

Image drawSpecialBall(SPECIALBALL_TYPE type) {
  switch (type) {
    case SPECIAL_LIGHTNING: return drawLightningBall();
    case SPECIAL_BOOM: return drawBombBall();
    case SPECIAL_FIRE: return drawFireBall();
    default: return {};
  }
}

BallStyle chosenBallStyle() {
  return {.symbols = ComfortOptions::current(Comfort::BallSymbols),
          .outlined = ComfortOptions::current(Comfort::HighContrast)};
}

void BallStyles::awake() { engine().services().claim(this); }

void BallStyles::start() {
  // The new value is ignored because paint reads both options afresh.
  auto repaint = [this](bool) {
    for (Ball* ball : engine().findObjectsOfType<Ball>()) paint(*ball);
  };
  ComfortOptions::follow(*this, Comfort::BallSymbols, repaint);
  ComfortOptions::follow(*this, Comfort::HighContrast, repaint);
}

void BallStyles::paint(Ball& ball) {
  auto* renderer = ball.gameObject()->getComponent<SpriteRenderer>();
  if (!renderer) return;
  BallStyle style = chosenBallStyle();
  // The size is not part of the key: the first ball painted sets the sprite's size for later ones
  // with the same key, so balls of one kind must share a size.
  Key key{ball.ballType, static_cast<int>(ball.specialType), style.symbols, style.outlined};
  auto it = sprites_.find(key);
  if (it == sprites_.end())
    it = sprites_.emplace(key, engine().renderer().makeSprite(pictureOf(ball, style), renderer->sprite.size)).first;
  renderer->sprite = it->second;
}

void paintInStyle(Ball& ball) {
  if (BallStyles* styles = maybeService<BallStyles>()) styles->paint(ball);
}

}  // namespace bh::content
