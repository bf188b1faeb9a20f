/*
 * Checks the distance and contact normal that sweepCircle reports for a moving circle against one
 * circle or box. A table gives the shape, path and expected hit, or no hit, and one loop runs each
 * row with the same moving radius and skin. Expected normals point from the shape towards the
 * mover.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/physics/CircleSweep.h"

using namespace bh;

namespace {

constexpr float kSkin = 0.01f;

IndexedShape circleAt(Vec2 centre, float radius) {
  IndexedShape s;
  s.centre = centre;
  s.radius = radius;
  return s;
}

// A box of half extents `half` along its unit x axis `axis`.
IndexedShape boxAt(Vec2 centre, Vec2 half, Vec2 axis = {1, 0}) {
  IndexedShape s;
  s.box = true;
  s.centre = centre;
  s.half = half;
  s.axis = axis;
  return s;
}

// An empty expected value means the sweep must miss.
struct SweepCase {
  const char* what;
  IndexedShape shape;
  Vec2 from, direction;
  float length;
  std::optional<SweepHit> expected;
};

}  // namespace

// A circle of radius 0.5 moving from `from`; boxes carry the skin.
TEST(CircleSweep, meetsCirclesAndRoundedBoxesWhereTheirEdgesTouch) {
  // Circles meet at the sum of the radii: 5 - (1 + 0.5) = 3.5, or off centre 5 - sqrt(1.5² - 1²) =
  // 3.882. Boxes add the skin: 5 - 1 - 0.51 = 3.49. At the corner (4, 1), a path 0.3 above it
  // gives 4 - sqrt(0.51² - 0.3²) = 3.5876. A start already in contact hits at distance 0 when
  // moving in and misses when moving out.
  const SweepCase cases[] = {
      {"head on into a circle", circleAt({5, 0}, 1), {0, 0}, {1, 0}, 10, SweepHit{3.5f, {-1, 0}}},
      {"a circle beyond the length", circleAt({5, 0}, 1), {0, 0}, {1, 0}, 3, std::nullopt},
      {"a circle behind the start", circleAt({-5, 0}, 1), {0, 0}, {1, 0}, 10, std::nullopt},
      {"a circle passed by", circleAt({5, 2}, 1), {0, 0}, {1, 0}, 10, std::nullopt},
      {"a circle met off centre", circleAt({5, 1}, 1), {0, 0}, {1, 0}, 10,
       SweepHit{3.881966f, {-0.745356f, -0.666667f}}},
      {"touching a circle, moving in", circleAt({1, 0}, 1), {0, 0}, {1, 0}, 10, SweepHit{0, {-1, 0}}},
      {"touching a circle, moving out", circleAt({1, 0}, 1), {0, 0}, {-1, 0}, 10, std::nullopt},
      {"a box face", boxAt({5, 0}, {1, 1}), {0, 0}, {1, 0}, 10, SweepHit{3.49f, {-1, 0}}},
      {"a box from above", boxAt({5, 0}, {1, 1}), {5, 5}, {0, -1}, 10, SweepHit{3.49f, {0, 1}}},
      {"a box's rounded corner", boxAt({5, 0}, {1, 1}), {0, 1.3f}, {1, 0}, 10,
       SweepHit{3.587568f, {-0.808690f, 0.588235f}}},
      {"a box passed above its corner", boxAt({5, 0}, {1, 1}), {0, 2.2f}, {1, 0}, 10, std::nullopt},
      {"a turned box", boxAt({5, 0}, {2, 0.5f}, {0, 1}), {0, 0}, {1, 0}, 10, SweepHit{3.99f, {-1, 0}}},
      {"touching a box, moving in", boxAt({5, 0}, {1, 1}), {3.6f, 0}, {1, 0}, 10, SweepHit{0, {-1, 0}}},
      {"touching a box, moving out", boxAt({5, 0}, {1, 1}), {3.6f, 0}, {-1, 0}, 10, std::nullopt},
      {"a box beyond the length", boxAt({5, 0}, {1, 1}), {0, 0}, {1, 0}, 3.4f, std::nullopt},
  };
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<SweepHit> hit = sweepCircle(c.shape, c.from, c.direction, c.length, 0.5f, kSkin);
    // Must be an ASSERT: the lines below read both values, which is valid only when both are
    // present.
    ASSERT_EQ(hit.has_value(), c.expected.has_value());
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.expected->distance, 1e-4f);
    EXPECT_NEAR(hit->normal.x, c.expected->normal.x, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c.expected->normal.y, 1e-4f);
  }
}
