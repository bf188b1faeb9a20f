/*
 * Draws the game's pictures and checks them by reading pixels, so no stored images are needed to
 * compare with. Balls are tested for shape, colour and symbol, backgrounds for calm behind the
 * board, HUD pieces for proportions and switches for a clear difference between on and off. Small
 * helpers reduce a picture to one number or a mask, and the tests compare those against limits or
 * between pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "art/paint/BallArt.h"
#include "art/paint/PanelArt.h"
#include "art/paint/SceneArt.h"

using namespace bh;
using namespace bh::content;

namespace {

bool nearWhite(Color c) { return c.a > 0.8f && c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

// Near-white pixels of the ball's inner disc: the symbol.
std::vector<bool> symbolMask(const Image& img) {
  // The disc's radius is a quarter of the width, 32 pixels for a 128 pixel ball, measured from
  // pixel centres. Pictures of one size give masks of the same length and order, so two masks can
  // be compared index by index. The picture has to be square, since c serves for both axes.
  std::vector<bool> mask;
  float c = img.width() * 0.5f, r = c * 0.5f;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (distance(Vec2{x + 0.5f, y + 0.5f}, Vec2{c, c}) < r) mask.push_back(nearWhite(img.pixel(x, y)));
  return mask;
}

}  // namespace

TEST(BallArt, ballsAreRoundAndSizedWithClearCorners) {
  std::vector<Image> balls;
  for (int kind = 0; kind < 5; ++kind) balls.push_back(drawColourBall(kind, 128));
  balls.push_back(drawDragonBall(128));
  balls.push_back(drawBlocker(128));
  balls.push_back(drawDadDragon(256));
  for (const Image& img : balls) {
    int n = img.width();
    EXPECT_EQ(img.height(), n);
    for (Vec2 corner : {Vec2{0, 0}, Vec2{n - 1.0f, 0}, Vec2{0, n - 1.0f}, Vec2{n - 1.0f, n - 1.0f}})
      EXPECT_EQ(img.pixel(static_cast<int>(corner.x), static_cast<int>(corner.y)).a, 0);
    // Row 0 must be clear and row 3 filled, so the ball's top edge lies within the first few
    // pixels.
    EXPECT_EQ(img.pixel(n / 2, 0).a, 0) << "a pixel of margin above the ball";
    EXPECT_GT(img.pixel(n / 2, 3).a, 0.5f) << "the ball reaches its edge";
  }
  EXPECT_EQ(drawColourBall(3, 64).width(), 64);
}

TEST(BallArt, colourBallsDifferByColourAndBySymbol) {
  std::set<uint64_t> hashes;
  std::vector<std::vector<bool>> masks;
  for (int kind = 0; kind < 5; ++kind) {
    Image img = drawColourBall(kind, 128);
    hashes.insert(img.contentHash());
    masks.push_back(symbolMask(img));
  }
  EXPECT_EQ(hashes.size(), 5u);
  for (int a = 0; a < 5; ++a) {
    size_t white = std::count(masks[a].begin(), masks[a].end(), true);
    EXPECT_GT(white, masks[a].size() / 8) << "kind " << a << " shows a white symbol";
    for (int b = a + 1; b < 5; ++b) {
      size_t differ = 0;
      // Counts where the masks disagree. Colour plays no part, so two kinds told apart by hue
      // alone would fail here.
      for (size_t i = 0; i < masks[a].size(); ++i) differ += masks[a][i] != masks[b][i];
      EXPECT_GT(differ, masks[a].size() / 10) << "symbols of kinds " << a << " and " << b << " look alike";
    }
  }
}

namespace {

float brightness(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Mean change in brightness from a pixel to its neighbours over rows [top, bottom) of the
// inner four fifths: gradients are calm, edges and detail are busy.
float busyness(const Image& bg, float top, float bottom) {
  double sum = 0;
  int n = 0;
  for (int y = static_cast<int>(bg.height() * top); y < static_cast<int>(bg.height() * bottom); ++y)
    for (int x = bg.width() / 10; x < bg.width() * 9 / 10; ++x, ++n) {
      float l = brightness(bg.pixel(x, y));
      // Adds the step to the right and the step down, which reads one pixel past the range. bottom
      // therefore has to stay below 1; the tests go no further than 0.95.
      sum += std::fabs(l - brightness(bg.pixel(x + 1, y))) + std::fabs(l - brightness(bg.pixel(x, y + 1)));
    }
  return static_cast<float>(sum / n);
}

}  // namespace

TEST(SceneArt, backgroundsArePortraitOpaqueDistinctAndCalmBehindTheBoard) {
  std::vector<Image> bgs = drawBackgrounds();
  ASSERT_GE(bgs.size(), 3u);
  std::set<uint64_t> hashes;
  for (size_t i = 0; i < bgs.size(); ++i) {
    const Image& bg = bgs[i];
    EXPECT_NEAR(static_cast<float>(bg.width()) / bg.height(), 9.0f / 16.0f, 0.01f);
    int seeThrough = 0;
    for (int y = 0; y < bg.height(); ++y)
      for (int x = 0; x < bg.width(); ++x) seeThrough += bg.pixel(x, y).a < 1;
    EXPECT_EQ(seeThrough, 0) << "background " << i;
    // The scenery's detail sits low and at the sides, never behind the balls.
    float board = busyness(bg, 0.1f, 0.6f);
    // Two limits: the board's area has to be calm in itself, and calmer than the picture's own
    // lower part, so a background that is plain all over fails the second.
    EXPECT_LT(board, 0.01f) << "background " << i << " is busy behind the balls";
    EXPECT_LT(board, busyness(bg, 0.75f, 0.95f)) << "background " << i << " has its detail behind the balls";
    hashes.insert(bg.contentHash());
  }
  EXPECT_EQ(hashes.size(), bgs.size());
  Vec2 world = backgroundWorldSize();
  EXPECT_GE(world.y, 20.4f);
  // A height of 20.4 at 9:16 gives a width of 11.475.
  EXPECT_GE(world.x, 20.4f * 9 / 16);
}

TEST(SceneArt, hudPiecesHaveTheirShapes) {
  EXPECT_EQ(drawHudBand().width(), 540);
  EXPECT_EQ(drawHudBand().height(), 62);
  for (const Image& icon : {drawCoinIcon(), drawTargetIcon(), drawShotsBadge()}) {
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_EQ(icon.pixel(0, 0).a, 0);
    EXPECT_GT(icon.pixel(icon.width() / 2, icon.height() / 2).a, 0.9f);
  }
  Image wall = drawWallStrip(), top = drawTopBorder();
  EXPECT_GT(wall.height(), wall.width() * 20);
  EXPECT_GT(top.width(), top.height() * 20);
}

namespace {

// How coloured the opaque pixels are on average: 0 for greys.
float saturation(const Image& img) {
  float sum = 0;
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      Color c = img.pixel(x, y);
      // Half-clear edge pixels are left out of both the sum and the count. A colour of (1, 0.5,
      // 0.5) gives 0.5, a grey gives 0, and black is kept from dividing by zero.
      if (c.a < 0.9f) continue;
      float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
      sum += hi > 0 ? (hi - lo) / hi : 0;
      ++n;
    }
  return n ? sum / static_cast<float>(n) : 0;
}

// White pixels in the middle of a round button, where its icon is.
int iconPixels(const Image& img) {
  // A 120 pixel switch is scanned from 36 up to 84 on both axes, a square of 48 by 48.
  int n = 0, lo = img.width() * 3 / 10, hi = img.width() * 7 / 10;
  for (int y = lo; y < hi; ++y)
    for (int x = lo; x < hi; ++x) {
      Color c = img.pixel(x, y);
      n += c.a > 0.9f && std::min({c.r, c.g, c.b}) > 0.95f;
    }
  return n;
}

}  // namespace

// A switch that is off must not pass for on at a glance: it loses its colour, and the
// comfort options' tick goes.
TEST(PanelArt, aSwitchOffIsGreyWhereItsOnLookIsColoured) {
  struct Case {
    PanelIcon icon;
    ButtonColour colour;
  } cases[] = {{PanelIcon::Tick, ButtonColour::Green}, {PanelIcon::Music, ButtonColour::Blue},
               {PanelIcon::Effects, ButtonColour::Purple}};
  for (const Case& c : cases) {
    Image on = drawSwitch(c.icon, c.colour, 120, true), off = drawSwitch(c.icon, c.colour, 120, false);
    SCOPED_TRACE(static_cast<int>(c.icon));
    EXPECT_GT(saturation(on), 0.45f);
    EXPECT_LT(saturation(off), 0.2f);
  }
  Image on = drawSwitch(PanelIcon::Tick, ButtonColour::Green, 120, true);
  Image off = drawSwitch(PanelIcon::Tick, ButtonColour::Green, 120, false);
  // Also fails when the on look has no icon: 0 / 10 is 0, and no count is less than that.
  EXPECT_LT(iconPixels(off), iconPixels(on) / 10) << "no tick on an option switched off";
}
