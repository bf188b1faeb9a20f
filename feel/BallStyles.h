#pragma once
#include <map>
#include <tuple>

#include "art/paint/BallArt.h"
#include "board/Ball.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace bh {
class Ball;
}

namespace bh::content {

/// The board's picture of a ball kind 0–7 in the style: the colour balls, the baby
/// dragon, the dad dragon (drawn at twice the size) and the blocker.
Image drawBoardBall(int kind, BallStyle style = {});
/// The picture of a lightning, bomb or fire ball, as the board and the bag show it
/// (empty for any other kind).
Image drawSpecialBall(SPECIALBALL_TYPE type);

/// The style the comfort options ask for: symbols, and outlines on a high-contrast board.
BallStyle chosenBallStyle();

/// The board's ball pictures in every style the comfort options make, drawn for this
/// engine on first use. It lives beside the template registry for the whole run, paints
/// each ball a template makes, and repaints every ball when the player changes the style.
class BallStyles : public Component {
 public:
  void awake() override;
  void start() override;

  /// Gives the ball the picture of its kind in the chosen style.
  void paint(Ball& ball);

 private:
  using Key = std::tuple<int, int, bool, bool>;
  std::map<Key, Sprite> sprites_;
};

/// Paints the ball through the run's ball styles, where there are any.
void paintInStyle(Ball& ball);

}  // namespace bh::content
