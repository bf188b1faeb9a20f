#pragma once
#include <cstdint>

namespace bh {

/// What a ball on the board is: the `ballType` of a `Ball`. Special balls keep the kind
/// of the template they were made from; it plays no part in what they clear.
enum BallKind : int32_t {
  /// No ball: an empty cell.
  KIND_NONE = -1,
  /// Colour balls are the kinds from the first to the last colour; they match their own kind.
  KIND_COLOUR_FIRST = 0,
  KIND_COLOUR_LAST = 4,
  /// Freed, not destroyed, when it explodes or falls.
  KIND_BABY_DRAGON = 5,
  /// The anchor of a round board; it never explodes.
  KIND_DAD_DRAGON = 6,
  /// Never matches; destroyed like a colour ball.
  KIND_BLOCKER = 7,
};

/// Whether the kind is one the gun may shoot and a colour group may hold.
constexpr bool isColourKind(int32_t kind) { return kind >= KIND_COLOUR_FIRST && kind <= KIND_COLOUR_LAST; }

}  // namespace bh
