#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/paint/MapArt.h"

using namespace bh;
using namespace bh::content;

namespace {

float colourStep(Color a, Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// The largest step from row ra of a to row rb of b, where each pixel may meet its
// neighbour in the other row one pixel aside (a slanted edge moves by that much from one
// row to the next).
float rowStep(const Image& a, int ra, const Image& b, int rb) {
  EXPECT_EQ(a.width(), b.width());
  float worst = 0;
  for (int x = 0; x < a.width(); ++x) {
    float best = 1;
    for (int dx = -1; dx <= 1; ++dx)
      best = std::min(best, colourStep(a.pixel(x, ra), b.pixel(std::clamp(x + dx, 0, b.width() - 1), rb)));
    worst = std::max(worst, best);
  }
  return worst;
}

}  // namespace

// The map is drawn as separate pictures stacked on each other: the start, then the four
// segments in their ring order, each with the country beside it on wide windows. Where
// two meet, the road and the grass go on as if painted in one piece.
TEST(MapArt, picturesJoinWithoutASeamAtEveryMeeting) {
  struct Join {
    std::string name;
    Image above, below;
  };
  std::vector<Join> joins;
  joins.push_back({"start under segment 0", drawMapSegment(0), drawMapGround()});
  for (bool right : {false, true})
    joins.push_back({std::string("start's side under segment 0's, ") + (right ? "right" : "left"), drawMapSide(0, right),
                     drawMapGroundSide(right)});
  for (int v = 0; v < 4; ++v) {
    int next = (v + 1) % 4;
    std::string name = "segment " + std::to_string(next) + " over segment " + std::to_string(v);
    joins.push_back({name, drawMapSegment(next), drawMapSegment(v)});
    for (bool right : {false, true})
      joins.push_back({name + (right ? ", right side" : ", left side"), drawMapSide(next, right), drawMapSide(v, right)});
  }
  for (const Join& j : joins) {
    // The yardstick: how far rows step inside each picture next to the join.
    int last = j.above.height() - 1;
    float inside = std::max(rowStep(j.above, last - 1, j.above, last), rowStep(j.below, 0, j.below, 1));
    EXPECT_LE(rowStep(j.above, last, j.below, 0), std::max(inside * 2, 0.05f)) << j.name << " (inside " << inside << ")";
  }
}
