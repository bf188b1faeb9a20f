#include <gtest/gtest.h>

#include "platform/render/VisiblePart.h"

using namespace bh;

// A 100 × 100 picture on a 200 × 200 output: only the texels the output shows are taken,
// a texel to spare on each side where the picture has one, and they land on the pixels
// the whole picture would put them on.
TEST(VisiblePart, aPictureZoomedPastTheOutputTakesOnlyTheTexelsItShows) {
  const Rect shown{{0, 0}, {200, 200}};
  struct Case {
    Rect drawn;
    int x, y, width, height;
    Rect part;
    const char* what;
  } cases[] = {
      {{{0, 0}, {200, 200}}, 0, 0, 100, 100, {{0, 0}, {200, 200}}, "fills the output: all of it"},
      {{{0, 0}, {2000, 2000}}, 0, 0, 11, 11, {{0, 0}, {220, 220}}, "20 times from the corner"},
      {{{-900, -900}, {1100, 1100}}, 44, 44, 12, 12, {{-20, -20}, {220, 220}}, "20 times about the middle"},
      {{{-1900, 50}, {100, 150}}, 94, 0, 6, 100, {{-20, 50}, {100, 150}}, "wide, its right end shown"},
      {{{150, -5000}, {170, 100}}, 0, 97, 100, 3, {{150, -53}, {170, 100}}, "tall, its foot shown"},
  };
  for (const Case& c : cases) {
    std::optional<VisiblePart> part = visiblePart(100, 100, c.drawn, shown);
    ASSERT_TRUE(part) << c.what;
    EXPECT_EQ(part->x, c.x) << c.what;
    EXPECT_EQ(part->y, c.y) << c.what;
    EXPECT_EQ(part->width, c.width) << c.what;
    EXPECT_EQ(part->height, c.height) << c.what;
    EXPECT_NEAR(part->drawn.min.x, c.part.min.x, 1e-3) << c.what;
    EXPECT_NEAR(part->drawn.min.y, c.part.min.y, 1e-3) << c.what;
    EXPECT_NEAR(part->drawn.max.x, c.part.max.x, 1e-3) << c.what;
    EXPECT_NEAR(part->drawn.max.y, c.part.max.y, 1e-3) << c.what;
  }
}

TEST(VisiblePart, aPictureWhollyOutsideTheOutputOrOfNoSizeShowsNothing) {
  const Rect shown{{0, 0}, {200, 200}};
  EXPECT_FALSE(visiblePart(10, 10, {{200, 0}, {300, 100}}, shown)) << "just past the right edge";
  EXPECT_FALSE(visiblePart(10, 10, {{-50, -5000}, {50, -10}}, shown)) << "above";
  EXPECT_FALSE(visiblePart(10, 10, {{50, 50}, {50, 80}}, shown)) << "no width";
}
