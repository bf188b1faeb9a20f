#pragma once
#include <map>
#include <tuple>

#include "content/art/BallArt.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace bh {
class Ball;
}

namespace bh::content {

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
