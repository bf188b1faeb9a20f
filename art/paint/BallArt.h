#pragma once
#include "platform/render/Image.h"

namespace bh::content {

/// How the player asked the balls to look.
struct BallStyle {
  /// The white symbols on the colour balls.
  bool symbols = true;
  /// A dark rim with a white line inside it round every ball, for a high-contrast board.
  bool outlined = false;
  bool operator==(const BallStyle&) const = default;
};

/// The colour balls' names in the palette ("ball.red"), by kind 0–4.
inline constexpr const char* kBallColourNames[5] = {"red", "yellow", "green", "blue", "purple"};

/// Glossy colour ball of kind 0–4, px × px, each with its own white symbol so colours
/// are told apart without seeing them: 0 red heart, 1 yellow star, 2 green leaf,
/// 3 blue drop, 4 purple moon. Transparent outside the ball.
Image drawColourBall(int kind, int px, BallStyle style = {});
/// The ball picture with the high-contrast rim laid round its edge.
Image outlineBall(const Image& ball);
/// The main colour of a colour ball of kind 0–4, what its effects are tinted with.
Color colourOfBall(int kind);
/// A baby dragon inside a translucent ball.
Image drawDragonBall(int px);
/// The dad dragon in a golden ball (drawn larger than the others).
Image drawDadDragon(int px);
/// A riveted metal ball that matches nothing.
Image drawBlocker(int px);

}  // namespace bh::content
