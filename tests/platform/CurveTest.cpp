/*
 * Checks AnimationCurve, which interpolates between time-sorted keys with cubic Hermite spans and
 * holds the first and last values outside them. The factory functions differ in the tangents they
 * give the keys. Each test builds a curve and compares evaluate with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Curve.h"

using namespace bh;

TEST(AnimationCurve, easesBetweenKeysAndHoldsTheEndValuesOutside) {
  AnimationCurve c = AnimationCurve::flat({{0, 0}, {1, 1}});
  EXPECT_FLOAT_EQ(c.evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.evaluate(0.5f), 0.5f);
  // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_FLOAT_EQ(c.evaluate(0.25f), 0.15625f) << "3s^2 - 2s^3";
  EXPECT_FLOAT_EQ(c.evaluate(1), 1);
  EXPECT_FLOAT_EQ(c.evaluate(-3), 0);
  EXPECT_FLOAT_EQ(c.evaluate(7), 1);
  // NaN compares false with every key time, so it needs a defined answer, here 0.
  EXPECT_FLOAT_EQ(c.evaluate(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_FLOAT_EQ(AnimationCurve().evaluate(0.3f), 0);
  EXPECT_FLOAT_EQ(AnimationCurve::flat({{2, 5}}).evaluate(0.3f), 5);
}

TEST(AnimationCurve, hermiteUsesEachKeysTangents) {
  // Span 2, values 1 -> 3, out slope 4 at the start, in slope -1 at the end.
  AnimationCurve c({{1, 1, 0, 4}, {3, 3, -1, 0}});
  struct Case {
    float t, expected;
  };
  // At s = 0.5: h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125, each slope times the span.
  for (Case k : {Case{1, 1}, Case{2, 0.5f * 1 + 0.5f * 3 + 0.125f * 2 * 4 - 0.125f * 2 * -1},
                 Case{3, 3}}) {
    // The middle case adds up to 0.5 + 1.5 + 1 + 0.25 = 3.25.
    EXPECT_FLOAT_EQ(c.evaluate(k.t), k.expected) << k.t;
  }
  AnimationCurve line = AnimationCurve::linear(0, 2, 4, 10);
  for (float t : {0.0f, 1.0f, 2.5f, 4.0f}) EXPECT_FLOAT_EQ(line.evaluate(t), 2 + 2 * t);
  // Time 1 of a span of 4 is s = 0.25, the same point of the ease as in the first test, scaled to
  // a rise of 8 from 2.
  EXPECT_FLOAT_EQ(AnimationCurve::easeInOut(0, 2, 4, 10).evaluate(1), 2 + 8 * 0.15625f);
}

TEST(AnimationCurve, smoothKeysTakeTheSlopeBetweenTheirNeighbours) {
  // The middle slope comes from the neighbours alone, (4 - 0) / (2 - 0) = 2; the key's own value 3
  // plays no part.
  AnimationCurve c = AnimationCurve::smooth({{2, 4}, {0, 0}, {1, 3}});
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_FLOAT_EQ(c.keys()[0].time, 0) << "keys are sorted by time";
  EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 2);
  EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 2);
  EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 0) << "end keys stay flat";
  EXPECT_FLOAT_EQ(c.keys()[2].inTangent, 0);
  // Slope at the middle key: the curve passes through it rising at 2 per unit.
  float h = 1e-3f;
  EXPECT_NEAR((c.evaluate(1 + h) - c.evaluate(1 - h)) / (2 * h), 2, 1e-2f);
}

TEST(AnimationCurve, addKeyInsertsInTimeOrderAndRefusesAnOccupiedTime) {
  AnimationCurve c = AnimationCurve::flat({{0, 0}, {2, 2}});
  // Returns the new key's index, or -1 when the time is taken. The refused key changes nothing, so
  // time 1 still gives 5.
  EXPECT_EQ(c.addKey({1, 5}), 1);
  EXPECT_EQ(c.addKey({3, 1}), 3);
  EXPECT_EQ(c.addKey({1, 9}), -1);
  EXPECT_FLOAT_EQ(c.evaluate(1), 5);
  EXPECT_FLOAT_EQ(c.evaluate(10), 1);
}
