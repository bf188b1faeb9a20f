/*
 * Paints the level backgrounds and the fixed wall, border and HUD pieces, handing them out through
 * cachedArt under a text key. drawBackground folds the index into range and builds the key;
 * background then sizes an image with reachPixels, wraps it in a ScenePainter and runs one scene
 * function from kScenes. A scene paints back to front, so land laid down later covers the feet of
 * what stands on it. backgroundReach turns a view size into a reach in coarse steps, and
 * backgroundWorldSize converts a reach to world units from the same rounded pixel size the image
 * gets, so picture and size agree.
 */
#include "art/paint/SceneArt.h"

#include <cmath>
#include <string>

#include "art/paint/ArtCache.h"
#include "art/paint/DragonArt.h"
#include "art/paint/ScenePainter.h"

namespace bh::content {

namespace {
// Backgrounds are soft; a half-resolution texture scaled up by the GPU looks the same.
constexpr int kBgWidth = 270, kBgHeight = 480;

// Both ends go through at(), which ties the gradient to the frame: 0.77 is the same spot in the
// scene however far the image reaches past it.
Fill vertical(const ScenePainter& p, float top, float bottom, std::vector<GradientStop> stops) {
  return Fill::linear(p.at({0, top}), p.at({0, bottom}), std::move(stops));
}

// A wavy number in 0..1 for a place: how the repeats beyond the frame vary in size and height.
float vary(float x, float salt) { return 0.5f + 0.5f * std::sin(x * 12.9898f + salt * 4.1414f); }

// Meadow hills under a morning sun, a castle on the far ridge; wider, more trees and
// clouds and a second castle, and above, more clouds and a distant floating isle.
void meadow(ScenePainter& p) {
  // Stops are fractions of the frame's height, so the one at -0.3 lies above the frame and colours
  // sky that shows only with a reach at the top.
  p.sky({{-0.3f, hexColor(0x4aa6ec)}, {0, hexColor(0x74c3f5)}, {0.5f, hexColor(0xb4e2fb)}, {0.78f, hexColor(0xe4f7f4)},
         {1, hexColor(0xf1fbe6)}});
  p.glow({0.16f, 0.06f}, 0.32f, hexColor(0xfffbe0, 0.7f));
  p.rays({0.16f, 0.06f}, 0.75f, 20, 80, 4, hexColor(0xffffff, 0.16f));
  p.isle({0.7f, -0.11f}, 0.16f, hexColor(0xd6ecf6), hexColor(0xe6f3f8));
  p.roundTree({0.66f, -0.122f}, 0.04f, hexColor(0xc4e2ef));
  p.cloud({0.3f, -0.05f}, 0.16f, hexColor(0xffffff, 0.55f));
  p.cloud({0.92f, -0.2f}, 0.12f, hexColor(0xffffff, 0.4f));
  p.cloud({0.1f, -0.22f}, 0.1f, hexColor(0xffffff, 0.35f));
  p.cloud({0.22f, 0.2f}, 0.2f, hexColor(0xffffff, 0.5f));
  p.cloud({0.82f, 0.33f}, 0.14f, hexColor(0xffffff, 0.35f));
  p.cloud({0.12f, 0.5f}, 0.11f, hexColor(0xffffff, 0.28f));
  p.cloud({0.7f, 0.63f}, 0.24f, hexColor(0xffffff, 0.5f));
  // Extra clouds lie between 0.15 and 0.6 down the frame and are 0.14 to 0.24 wide; a separate
  // salt for each keeps height and width from rising and falling together.
  for (float x : p.beyondFrame(0.42f, 21)) p.cloud({x, 0.15f + 0.45f * vary(x, 1)}, 0.14f + 0.1f * vary(x, 2), hexColor(0xffffff, 0.45f));
  // The floor must lie below the lowest point of the next skyline, or sky shows through between
  // the layers. Hills stay within base ± amplitude, so the next line comes down to 0.72 + 0.02 =
  // 0.74 at most and 0.75 is enough. Changing a base or amplitude means checking the floor of the
  // layer behind it.
  p.land(rollingHills(0.69f, 0.025f, 2.1f, 1.3f), hexColor(0xcbe7ea), 0.75f);
  Skyline far = rollingHills(0.72f, 0.02f, 1.3f, 0.4f);
  // Set slightly below the skyline and painted before its land, which then hides the flat bottom;
  // the trees on the nearer hills are planted the same way.
  p.castle({0.8f, far(0.8f) + 0.006f}, 0.085f, hexColor(0xa4cec8));
  // With side steps of 0.2 this castle first appears at a reach of 0.8, when the left edge is at
  // -0.8.
  if (p.left() < -0.7f) p.castle({-0.7f, far(-0.7f) + 0.006f}, 0.07f, hexColor(0xa4cec8));
  p.land(far, hexColor(0xb9dfd2), 0.83f);
  p.mist(0.69f, 0.77f, hexColor(0xffffff, 0.35f));
  Skyline middle = rollingHills(0.8f, 0.022f, 0.9f, 2.2f);
  // Each pair is a place across the frame and a tree height, not a point.
  for (Vec2 t : {Vec2{0.03f, 0.06f}, Vec2{0.1f, 0.05f}, Vec2{0.9f, 0.05f}, Vec2{0.97f, 0.065f}})
    p.roundTree({t.x, middle(t.x) + 0.004f}, t.y, hexColor(0x82c47a));
  for (float x : p.beyondFrame(0.08f, 23)) p.roundTree({x, middle(x) + 0.004f}, 0.045f + 0.025f * vary(x, 3), hexColor(0x82c47a));
  p.land(middle, vertical(p, 0.77f, 0.9f, {{0, hexColor(0xa3da95)}, {1, hexColor(0x8acd80)}}), 0.92f);
  Skyline near = rollingHills(0.895f, 0.016f, 1.6f, 4.1f);
  for (Vec2 t : {Vec2{0.02f, 0.1f}, Vec2{0.09f, 0.075f}, Vec2{0.95f, 0.09f}})
    p.roundTree({t.x, near(t.x) + 0.006f}, t.y, hexColor(0x5fae55));
  for (float x : p.beyondFrame(0.2f, 25)) p.roundTree({x, near(x) + 0.006f}, 0.08f + 0.04f * vary(x, 4), hexColor(0x5fae55));
  p.land(near, vertical(p, 0.88f, 1, {{0, hexColor(0x7ccc67)}, {1, hexColor(0x56aa4d)}}));
  // A pond in the near meadow on either side of a wide view.
  for (float x : p.beyondFrame(0.9f, 29)) p.pond({x, 0.95f}, 0.16f, hexColor(0x4fb0e6), hexColor(0xe0f6ff, 0.75f));
  // The image's width in frame widths: 1 for the portrait picture, 3 with a reach of 1 at each
  // side. Multiplying the dot counts by it keeps their density, so 26 dots become 78.
  float wide = p.right() - p.left();
  p.scatter(static_cast<int>(26 * wide), {p.left() + 0.02f, 0.93f}, {p.right() - 0.02f, 0.995f}, 0.0025f, 0.004f,
            hexColor(0xffffff, 0.8f), 3);
  // scatter uses its salt and the three after it, so 3 and 7 share no sequence; a salt between
  // them would tie these dots to the white ones.
  p.scatter(static_cast<int>(18 * wide), {p.left() + 0.02f, 0.93f}, {p.right() - 0.02f, 0.995f}, 0.0025f, 0.004f,
            hexColor(0xffe36b, 0.85f), 7);
}
// Islands in a warm sea, the sun setting between them; wider, more islands of palms and
// more birds, and above, long streaks of cloud in the violet sky.
void sunsetSea(ScenePainter& p) {
  const float horizon = 0.68f;
  p.sky({{-0.3f, hexColor(0x5a4c9e)}, {0, hexColor(0x7d6bb8)}, {0.3f, hexColor(0xe58fa8)}, {0.55f, hexColor(0xffb890)},
         {horizon, hexColor(0xffe0a8)}});
  p.glow({0.64f, 0.63f}, 0.3f, hexColor(0xfff0c0, 0.75f));
  // The sun reaches down to 0.64 + 0.045 = 0.685, just past the horizon, so the sea painted later
  // cuts off its lower edge.
  p.disc({0.64f, 0.64f}, 0.045f, hexColor(0xfff3cf));
  p.streak({0.7f, -0.06f}, 0.42f, hexColor(0xc8a6e0, 0.35f));
  p.streak({0.22f, -0.16f}, 0.36f, hexColor(0xb59ad8, 0.3f));
  p.isle({0.3f, -0.06f}, 0.13f, hexColor(0x9a86c8), hexColor(0xa892d0));
  p.palm({0.32f, -0.065f}, 0.05f, 0.2f, hexColor(0x9a86c8));
  for (Vec2 b : {Vec2{0.58f, -0.12f}, Vec2{0.63f, -0.14f}}) p.bird(b, 0.02f, hexColor(0x4a3a7a, 0.55f));
  p.streak({0.28f, 0.17f}, 0.36f, hexColor(0xffc6b0, 0.3f));
  p.streak({0.76f, 0.27f}, 0.3f, hexColor(0xffd2b8, 0.28f));
  p.streak({0.36f, 0.45f}, 0.4f, hexColor(0xffd8b8, 0.3f));
  // Painted after the sun, so this streak crosses the upper part of its disc.
  p.streak({0.6f, 0.615f}, 0.3f, hexColor(0xf29a8c, 0.55f));
  for (float x : p.beyondFrame(0.45f, 31)) p.streak({x, 0.12f + 0.45f * vary(x, 5)}, 0.3f + 0.12f * vary(x, 6), hexColor(0xffd0b8, 0.3f));
  p.land([=](float) { return horizon; },
         vertical(p, horizon, 1, {{0, hexColor(0xf6bca6)}, {0.45f, hexColor(0xb88cb6)}, {1, hexColor(0x6f64a8)}}));
  p.ripples(0.64f, horizon + 0.006f, 0.9f, 0.14f, hexColor(0xfff0c8, 0.55f));
  // A hump's skyline runs on flat across the whole image. With the floor only 0.001 under that
  // flat part, about half a pixel for a frame 480 high, the island leaves the sea to either side
  // nearly untouched.
  p.land(hump(horizon + 0.002f, 0.12f, 0.16f, 0.035f), hexColor(0xcf9fb8), horizon + 0.003f);
  Skyline island = hump(horizon + 0.002f, 0.92f, 0.2f, 0.06f);
  p.palm({0.86f, island(0.86f) + 0.004f}, 0.07f, -0.2f, hexColor(0xa77aa6));
  p.palm({0.93f, island(0.93f) + 0.004f}, 0.055f, 0.25f, hexColor(0xa77aa6));
  p.land(island, hexColor(0xa77aa6), horizon + 0.003f);
  for (float x : p.beyondFrame(0.55f, 33)) {
    // Half the island's width, 0.12 to 0.22; its height is 0.3 of that, so small islands are also
    // low. The palm stands a fifth of the way from centre to shore, leaning up to 0.2 either way.
    float size = 0.12f + 0.1f * vary(x, 7);
    Skyline far = hump(horizon + 0.002f, x, size, size * 0.3f);
    p.palm({x + size * 0.2f, far(x + size * 0.2f) + 0.004f}, size * 0.4f, 0.2f - 0.4f * vary(x, 8), hexColor(0xb084ac));
    p.land(far, hexColor(0xb084ac), horizon + 0.003f);
  }
  for (Vec2 b : {Vec2{0.3f, 0.56f}, Vec2{0.36f, 0.53f}, Vec2{0.81f, 0.5f}}) p.bird(b, 0.022f, hexColor(0x7a5a8a, 0.6f));
  for (float x : p.beyondFrame(0.3f, 35)) p.bird({x, 0.35f + 0.2f * vary(x, 9)}, 0.022f, hexColor(0x7a5a8a, 0.55f));
  // The flat part at 1.01 lies under land's default floor of 1, so only the hump is painted,
  // rising to 0.89 at its top.
  Skyline rock = hump(1.01f, 0.02f, 0.3f, 0.12f);
  p.palm({0.07f, rock(0.07f) + 0.006f}, 0.17f, 0.28f, hexColor(0x6c5a98));
  p.palm({0.15f, rock(0.15f) + 0.006f}, 0.12f, 0.18f, hexColor(0x6c5a98));
  p.land(rock, hexColor(0x6c5a98));
  p.land(hump(1.01f, 1, 0.18f, 0.06f), hexColor(0x7464a2));
  for (float x : p.beyondFrame(0.8f, 37)) {
    Skyline near = hump(1.01f, x, 0.25f, 0.08f + 0.05f * vary(x, 10));
    p.palm({x - 0.04f, near(x - 0.04f) + 0.006f}, 0.12f + 0.06f * vary(x, 11), 0.25f - 0.5f * vary(x, 12), hexColor(0x6c5a98));
    p.land(near, hexColor(0x6c5a98));
  }
}

// A pine forest in the mist under the moon; wider, the forest goes on; above, more stars
// and thin wisps of cloud.
void nightForest(ScenePainter& p) {
  p.sky({{-0.3f, hexColor(0x0c0f33)}, {0, hexColor(0x161a45)}, {0.45f, hexColor(0x2e3278)}, {0.75f, hexColor(0x5a5aa6)},
         {1, hexColor(0x6e6cb4)}});
  float wide = p.right() - p.left();
  // The star count grows with the width and with the height above the frame, 1 - top() being 1
  // plus the reach there: 70 for the portrait picture, 140 with a full reach above.
  p.scatter(static_cast<int>(70 * wide * (1 - p.top())), {p.left(), p.top()}, {p.right(), 0.62f}, 0.0015f, 0.0035f,
            hexColor(0xffffff, 0.8f), 11);
  p.streak({0.3f, -0.08f}, 0.4f, hexColor(0x6a6cc0, 0.3f));
  p.streak({0.8f, -0.19f}, 0.34f, hexColor(0x5a5cb0, 0.28f));
  p.glow({0.76f, 0.14f}, 0.3f, hexColor(0xd8dcff, 0.45f));
  p.moon({0.76f, 0.14f}, 0.048f, hexColor(0xf6f1d6));
  // Plants a row of pines along a skyline, then lays the land over their feet. Trees are numbered
  // from x = 0 of the frame, not from the image's edge, so a wider image adds trees at the ends
  // and leaves the rest in place. The shift of up to 0.4 of a step either way keeps neighbours in
  // order and at least 0.2 of a step apart.
  auto forest = [&](const Skyline& line, float floor, float step, float minHeight, float maxHeight, Color c, int salt) {
    // Running a step past each edge lets trees rooted outside the image still show their branches
    // in it.
    for (int i = static_cast<int>(std::floor(p.left() / step)) - 1; i * step <= p.right() + step; ++i) {
      float x = (i + 0.4f * std::sin(i * 2.7f + salt)) * step;
      p.pine({x, line(x) + 0.01f}, lerp(minHeight, maxHeight, 0.5f + 0.5f * std::sin(i * 1.9f + salt * 0.7f)), c);
    }
    p.land(line, c, floor);
  };
  forest(rollingHills(0.71f, 0.03f, 0.8f, 1), 0.85f, 0.035f, 0.03f, 0.045f, hexColor(0x5256a0), 1);
  // Mist goes between two rows, so it pales the far one and leaves the nearer one's colour alone.
  p.mist(0.66f, 0.8f, hexColor(0xb8b8ec, 0.35f));
  forest(rollingHills(0.81f, 0.025f, 1.2f, 2.5f), 0.93f, 0.06f, 0.05f, 0.08f, hexColor(0x3e4188), 2);
  p.mist(0.78f, 0.9f, hexColor(0xa9a9e0, 0.3f));
  Skyline near = rollingHills(0.91f, 0.015f, 1.5f, 0.6f);
  Color dark = hexColor(0x272a62);
  for (Vec2 t : {Vec2{0.0f, 0.26f}, Vec2{0.07f, 0.19f}, Vec2{0.13f, 0.12f}, Vec2{0.88f, 0.15f}, Vec2{0.94f, 0.23f}, Vec2{1.0f, 0.19f}})
    p.pine({t.x, near(t.x) + 0.01f}, t.y, dark);
  for (float x : p.beyondFrame(0.09f, 39)) p.pine({x, near(x) + 0.01f}, 0.13f + 0.12f * vary(x, 13), dark);
  p.land(near, dark);
  p.scatter(static_cast<int>(14 * wide), {p.left() + 0.05f, 0.83f}, {p.right() - 0.05f, 0.97f}, 0.002f, 0.0035f,
            hexColor(0xfff3a0, 0.9f), 5);
}

using Scene = void (*)(ScenePainter&);
// The order here gives the background index its meaning. A scene added to the list needs
// kBackgroundCount raised with it; a count larger than the list would leave null pointers at the
// end.
constexpr Scene kScenes[kBackgroundCount] = {meadow, sunsetSea, nightForest};

// Reach is painted in steps of a fifth of the width at each side and a tenth of the
// height above, whole pixels each, up to twice the width at each side and the height again
// above: the widest landscape and the tallest phone.
constexpr float kSideStep = 0.2f, kTopStep = 0.1f, kMostSides = 2, kMostTop = 1;

// A side step is 54 pixels and a top step 48, so a reach of 0.4 at the sides gives 270 * 1.8 =
// 486. Rounding absorbs float error in steps such as 0.6, which would otherwise lose a pixel when
// cut to int.
Vec2 reachPixels(SceneReach reach) {
  return {std::round(kBgWidth * (1 + 2 * reach.sides)), std::round(kBgHeight * (1 + reach.top))};
}

// Paints afresh on every call and uses the index unchecked, so it must already be between 0 and
// kBackgroundCount - 1; drawBackground sees to both.
Image background(int index, SceneReach reach) {
  Vec2 px = reachPixels(reach);
  Image img(static_cast<int>(px.x), static_cast<int>(px.y));
  ScenePainter painter(img, reach);
  kScenes[index](painter);
  return img;
}

// The least whole steps that reach past need, capped.
float stepsFor(float need, float step, float most) { return std::clamp(std::ceil(need / step - 1e-4f), 0.0f, most / step) * step; }

Image wallStrip() {
  Image img(32, 1024);
  float w = 32, h = 1024;
  img.fillRoundedRect({0, 0}, {w, h}, 0,
                      Fill::linear({0, 0}, {w, 0}, {{0, hexColor(0xb9a6ff)}, {0.12f, hexColor(0x6a55c9)},
                                                    {0.5f, hexColor(0x3f2f8f)}, {0.88f, hexColor(0x6a55c9)},
                                                    {1, hexColor(0xb9a6ff)}}));
  for (float x : {1.5f, w - 1.5f}) img.line({x, 0}, {x, h}, 2, Fill(hexColor(0xffffff, 0.7f)));
  // Studs 64 apart with half a gap at each end, the last at 992 of 1024, so the spacing carries on
  // unbroken if strips are stacked.
  for (int i = 0; i < 16; ++i) img.fillCircle({w * 0.5f, 32 + i * 64.0f}, 4, Fill(hexColor(0xd8ccff, 0.5f)));
  return img;
}

Image topBorder() {
  Image img(400, 16);
  Fill gold = Fill::linear({0, 0}, {0, 16}, {{0, hexColor(0xfff0a8)}, {0.45f, hexColor(0xf2b632)}, {1, hexColor(0x9a5a0c)}});
  // A radius of 7 is half the bar's height of 14, which makes its ends fully round.
  img.fillRoundedRect({0, 1}, {400, 15}, 7, gold);
  for (int i = 0; i < 20; ++i) img.fillCircle({10 + i * 20.0f, 8}, 3, Fill(hexColor(0xfff6cf, 0.65f)));
  img.line({6, 3.5f}, {394, 3.5f}, 1.5f, Fill(hexColor(0xffffff, 0.55f)));
  return img;
}

Image borderChain() {
  // Gold links, one seen face on and the next edge on, the strip's whole height.
  const float w = 20, h = 1024, link = 24;
  Image img(static_cast<int>(w), static_cast<int>(h));
  Fill gold = Fill::linear({0, 0}, {w, 0}, {{0, hexColor(0xfff0a8)}, {0.5f, hexColor(0xf2b632)}, {1, hexColor(0x9a5a0c)}});
  // Runs until a link would start past the bottom: 43 links, the last centred at 1020 and cut off
  // by the image's edge.
  for (int i = 0; i * link < h; ++i) {
    Vec2 c{w * 0.5f, (i + 0.5f) * link};
    // An edge-on link reaches 14.4 from its centre, past the near side of the next ring at 24 -
    // 10.8 = 13.2, so neighbours overlap and the chain has no gaps.
    if (i % 2) img.fillRoundedRect(c - Vec2{2.5f, link * 0.6f}, c + Vec2{2.5f, link * 0.6f}, 2.5f, gold);
    else img.ring(c, link * 0.45f, 3.5f, gold);
  }
  return img;
}

Image hudBand() {
  Image img(540, 62);
  // The shape runs 20 pixels past the top and both sides, leaving just the last 2 pixels of its
  // rounded corners inside the image.
  img.fillRoundedRect({-20, -20}, {560, 60}, 22,
                      Fill::linear({0, 0}, {0, 60}, {{0, hexColor(0x3b2a7a, 0.92f)}, {1, hexColor(0x5a3fb0, 0.92f)}}));
  img.line({22, 58.5f}, {518, 58.5f}, 2, Fill(hexColor(0xc9b8ff, 0.8f)));
  return img;
}

Image shotsBadge() {
  Image img(128, 128);
  Vec2 c{64, 64};
  // The shadow goes first and 3 pixels lower; its lowest point, 64 + 3 + 60 = 127, still fits the
  // image. The discs above it shrink from 60 to 50, which leaves a gold rim 10 wide.
  img.fillCircle(c + Vec2{0, 3}, 60, Fill(hexColor(0x1b1240, 0.35f)));
  img.fillCircle(c, 60, Fill::linear({0, 4}, {0, 124}, {{0, hexColor(0xfff0a8)}, {0.5f, hexColor(0xf2b632)}, {1, hexColor(0x9a5a0c)}}));
  img.fillCircle(c, 50, Fill::radial(c + Vec2{-12, -16}, 70, {{0, hexColor(0x7a5cff)}, {1, hexColor(0x2c1d77)}}));
  img.ring(c, 50, 2, Fill(hexColor(0x2a1a00, 0.5f)));
  img.fillEllipse(c + Vec2{-14, -26}, {22, 10}, Fill::radial(c + Vec2{-14, -26}, 22, {{0, hexColor(0xffffff, 0.45f)}, {1, hexColor(0xffffff, 0)}}), -20);
  return img;
}

Image coinIcon() {
  Image img(64, 64);
  Vec2 c{32, 32};
  img.fillCircle(c + Vec2{0, 2}, 29, Fill(hexColor(0x6b3b00, 0.4f)));
  img.fillCircle(c, 29, Fill::linear({0, 3}, {0, 61}, {{0, hexColor(0xffe680)}, {1, hexColor(0xd98c00)}}));
  // The inner disc's gradient runs from dark to light, against the rim's, so the face looks sunk
  // into the coin.
  img.fillCircle(c, 22, Fill::linear({0, 10}, {0, 54}, {{0, hexColor(0xf5a300)}, {1, hexColor(0xffd54a)}}));
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, alternating between radius 14 and 6, make a five-pointed star.
    // The first is at -90 degrees, straight up as y grows downwards: (32, 32 - 14 + 1) = (32, 19).
    float a = -kPi / 2 + i * kPi / 5, d = i % 2 ? 6.0f : 14.0f;
    star.push_back(c + Vec2{std::cos(a) * d, std::sin(a) * d + 1});
  }
  img.fillPolygon(star, Fill(hexColor(0xfff3b0)));
  img.fillEllipse(c + Vec2{-9, -13}, {9, 4}, Fill(hexColor(0xffffff, 0.6f)), -30);
  return img;
}

Image targetIcon() {
  Image img(64, 64);
  paintDragon(img, {32, 30}, 18, babyDragonLook());
  return img;
}
}  // namespace

Image drawBackground(int index, SceneReach reach) {
  // The remainder of a negative number is negative in C++, hence the second fold: -1 becomes 2 and
  // 3 becomes 0. Done before the key is built, so equal scenes share one key.
  index = ((index % kBackgroundCount) + kBackgroundCount) % kBackgroundCount;
  std::string key = "bg" + std::to_string(index);
  // The portrait picture keeps the bare key, such as bg0; a reach of 0.4 at the sides makes it
  // bg0w0.400000t0.000000. Reaches from backgroundReach come in whole steps, which limits how many
  // different pictures can be asked for.
  if (reach != SceneReach{}) {
    key += 'w';
    key += std::to_string(reach.sides);
    key += 't';
    key += std::to_string(reach.top);
  }
  return cachedArt(key, [&] { return background(index, reach); });
}

std::vector<Image> drawBackgrounds() {
  std::vector<Image> out;
  for (int i = 0; i < kBackgroundCount; ++i) out.push_back(drawBackground(i));
  return out;
}

Vec2 backgroundWorldSize(SceneReach reach) {
  // Just over the 9:16 view of half height 10.2, so no edge shows; wider or taller by
  // whole pixels of the picture.
  const Vec2 frame{11.6f, 20.6f};
  // Scaling by the rounded pixel size, not by the reach itself, keeps world units per pixel the
  // same at every reach.
  Vec2 px = reachPixels(reach);
  return {frame.x * px.x / kBgWidth, frame.y * px.y / kBgHeight};
}

SceneReach backgroundReach(Vec2 viewSize, Vec2 referenceView) {
  // The portrait picture's margins past the reference view stay past a larger one.
  Vec2 frame = backgroundWorldSize();
  Vec2 margin = frame - referenceView;
  // The frame cancels out, so the need is the view's growth over the reference view: halved
  // across, as it is shared by two sides, and whole upwards, as the bottom edge stays put. From
  // 11.475 to 36.27 wide is 24.795 * 0.5 / 11.6 = 1.07, or 5.34 steps, rounded up to 6, a reach of
  // 1.2. A smaller view gives 0, and bottom stays 0.
  return {stepsFor((viewSize.x + margin.x - frame.x) * 0.5f / frame.x, kSideStep, kMostSides),
          stepsFor((viewSize.y + margin.y - frame.y) / frame.y, kTopStep, kMostTop)};
}

// These pictures take no parameters, so a plain name is enough for a key; each must differ from
// the others and from the bg keys.
Image drawWallStrip() { return cachedArt("wall", wallStrip); }
Image drawTopBorder() { return cachedArt("top", topBorder); }
Image drawBorderChain() { return cachedArt("chain", borderChain); }
Image drawHudBand() { return cachedArt("hud", hudBand); }
Image drawShotsBadge() { return cachedArt("badge", shotsBadge); }
Image drawCoinIcon() { return cachedArt("coin", coinIcon); }
Image drawTargetIcon() { return cachedArt("target", targetIcon); }

}  // namespace bh::content
