/*
 * Paints the title screen in code: the sky with its floating ledge, the logo, the pill buttons,
 * the shelf and a twinkling star. The draw functions at the end build a cache key from their
 * arguments and give cachedArt a painter from the unnamed namespace. Those painters derive nearly
 * all their measures from the requested size, while the sky works in pixels of a 540 × 960 frame,
 * turned into shares of it for ScenePainter. Order matters throughout, since later shapes cover
 * earlier ones. The gift painter is public as well, and draws straight into an image its caller
 * supplies.
 */
#include "art/paint/TitleArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/anim/Lettering.h"
#include "art/paint/ArtCache.h"
#include "art/paint/BallArt.h"
#include "art/paint/Palette.h"
#include "art/paint/PanelArt.h"
#include "art/paint/ScenePainter.h"

namespace bh::content {

namespace {

constexpr float kSkyWidth = 540, kSkyHeight = 960;

Fill vertical(float top, float bottom, std::vector<GradientStop> stops) {
  return Fill::linear({0, top}, {0, bottom}, std::move(stops));
}

// A floating island: a grassy slab with a rocky underside tapering to a point; pixels
// from the frame's top-left.
void paintLedge(Image& img, Vec2 frame, float top, float width) {
  float cx = frame.x + kSkyWidth * 0.5f, half = width * 0.5f;
  top += frame.y;
  const Vec2 rock[] = {{cx - half, top + 10}, {cx + half, top + 10}, {cx + half * 0.72f, top + 62},
                       {cx + half * 0.3f, top + 118}, {cx, top + 150}, {cx - half * 0.34f, top + 112},
                       {cx - half * 0.76f, top + 58}};
  img.fillPolygon(rock, vertical(top, top + 150, {{0, hexColor(0xa3764f)}, {0.5f, hexColor(0x7a5234)}, {1, hexColor(0x4a2f1c)}}));
  // The remainders of i stagger the cracks: their upper ends alternate between two heights and
  // their lower ends cycle through three, so they don't line up.
  for (int i = 0; i < 5; ++i)
    img.line({cx - half * 0.55f + i * half * 0.27f, top + 34 + (i % 2) * 12}, {cx - half * 0.45f + i * half * 0.24f, top + 64 + (i % 3) * 14},
             3, Fill(hexColor(0x3d2614, 0.35f)));
  // Painted after the rock, whose flat upper edge at top + 10 disappears under this slab from top
  // - 4 to top + 20.
  img.fillRoundedRect({cx - half - 6, top - 4}, {cx + half + 6, top + 20}, 12,
                      vertical(top - 4, top + 20, {{0, hexColor(0x9be36a)}, {0.6f, hexColor(0x58b53a)}, {1, hexColor(0x2f7d22)}}));
  img.line({cx - half + 8, top}, {cx + half - 8, top}, 2, Fill(hexColor(0xe4ffc4, 0.8f)));
  for (int i = 0; i < 9; ++i) {
    // Nine tufts need eight gaps: the first is centred 18 pixels in from the left edge and the
    // last 18 from the right. A ledge 396 wide spaces them 45 apart.
    float x = cx - half + 18 + i * (width - 36) / 8;
    img.fillEllipse({x, top + 20}, {7, 9}, Fill(hexColor(0x2f7d22)));
  }
}

// Fractions of the frame's height from pixels of the reference sky.
constexpr float frac(float px) { return px / kSkyHeight; }

// Dusk above, day below: stars, the light the logo stands in, clouds, three ridges of
// hills and the floating ledge. Wider, more clouds, far isles and trees on the hills go on
// at the sides; taller, more night sky above and more hills below.
Image sky(float ledgeTop, float ledgeWidth, SceneReach reach) {
  // The reach is in shares of the frame, with sides counted twice: sides 0.25 gives 540 × 1.5 =
  // 810 pixels across, top 0.5 gives 960 × 1.5 = 1440 down.
  Image img(static_cast<int>(std::round(kSkyWidth * (1 + 2 * reach.sides))),
            static_cast<int>(std::round(kSkyHeight * (1 + reach.top + reach.bottom))));
  ScenePainter p(img, reach);
  p.sky({{0, hexColor(0x2d1f73)}, {0.28f, hexColor(0x5b4fc9)}, {0.55f, hexColor(0x7cc6ff)}, {1, hexColor(0xd4f5ff)}});
  float wide = p.right() - p.left();
  // The star count grows with the scene's width and with the extra height above, so a larger sky
  // isn't left sparse.
  p.scatter(static_cast<int>(14 * wide * (1 + reach.top)), {p.left(), p.top()}, {p.right(), frac(270)}, frac(1.3f),
            frac(2.4f), hexColor(0xffffff, 0.9f), 17);
  // The glow follows the ledge, centred 110 pixels above its top, so moving the ledge moves the
  // light too.
  Vec2 light{0.5f, frac(ledgeTop - 110)};
  p.glow(light, frac(300), hexColor(0xfff4c2, 0.55f));
  Color shade = hexColor(0xd9d0ff);
  const float clouds[][4] = {{90, 520, 150, 0.9f}, {460, 600, 190, 0.85f}, {300, 700, 120, 0.6f}};
  for (const auto& c : clouds)
    p.cloud({c[0] / kSkyWidth, frac(c[1] - c[2] * 0.05f)}, frac(c[2]), hexColor(0xffffff, c[3]), shade);
  for (float x : p.beyondFrame(0.45f, 51)) {
    // Sines of x stand in for random numbers: heights vary between 0.45 and 0.7 of the frame, yet
    // the same x gives the same height, so repainting with equal arguments doesn't rearrange the
    // scene.
    float y = 0.45f + 0.25f * (0.5f + 0.5f * std::sin(x * 9.7f));
    p.isle({x, y - 0.12f}, 0.07f + 0.04f * (0.5f + 0.5f * std::sin(x * 5.3f)), hexColor(0x8fd0b8), hexColor(0x9c93d8));
    p.cloud({x + 0.14f, y}, frac(150), hexColor(0xffffff, 0.8f), shade);
  }
  struct Ridge {
    float crest, amplitude, waves, phase, top;
    Color from, to;
    bool trees;
  };
  // Listed from far to near, because each ridge is painted over the one before. Crest, amplitude
  // and top are frame pixels and pass through frac; waves and phase go to rollingHills as they
  // are.
  const Ridge ridges[] = {{760, 22, 1.5f, 0.6f, 730, hexColor(0x9fd8c4), hexColor(0x6bbfa5), false},
                          {830, 18, 2.2f, 2.1f, 810, hexColor(0x7fd36b), hexColor(0x3f9a3a), true},
                          {900, 12, 3.1f, 4.0f, 888, hexColor(0x5cbf4a), hexColor(0x2b7a27), false}};
  for (const Ridge& r : ridges) {
    Skyline line = rollingHills(frac(r.crest), frac(r.amplitude), r.waves, r.phase);
    // Trees go in before their own ridge, with their feet 0.004 below its skyline, so the land
    // painted next covers the feet and the trunks seem to grow from behind the crest.
    if (r.trees)
      for (float x : p.beyondFrame(0.12f, 53)) p.roundTree({x, line(x) + 0.004f}, 0.05f + 0.03f * std::fabs(std::sin(x * 7.1f)), hexColor(0x4fae45));
    // The gradient ends at the frame's bottom, not the image's, so a reach below adds land without
    // stretching the hill's colours.
    p.land(line, Fill::linear(p.at({0, frac(r.top)}), p.at({0, 1}), {{0, r.from}, {1, r.to}}), p.bottom());
  }
  // The ledge is drawn in image pixels rather than shares, so it needs the frame's top-left
  // corner, which moves when the scene reaches out above or to the sides.
  paintLedge(img, p.at({0, 0}), ledgeTop, ledgeWidth);
  return img;
}

Image logo(int px) {
  const float w = static_cast<float>(px), h = std::round(w * 2 / 3);
  Image img(px, static_cast<int>(h));
  Image bubble = drawLettering("Bubble", {hexColor(0xc8f4ff), hexColor(0x4fc3ff), hexColor(0x1a6fd6), hexColor(0x0e1a4f)}, w * 0.15f);
  Image hatch = drawLettering("Hatch", {hexColor(0xfff3a0), hexColor(0xffb830), hexColor(0xf06a12), hexColor(0x4a1a05)}, w * 0.14f);
  // A few bubbles float off the words.
  const float bubbles[][4] = {{0.08f, 0.14f, 0.065f, 3}, {0.19f, 0.06f, 0.04f, 0}, {0.88f, 0.11f, 0.055f, 1},
                              {0.95f, 0.3f, 0.035f, 4}, {0.05f, 0.52f, 0.045f, 2}};
  // Each row holds the centre as shares of width and height, the radius as a share of the width,
  // and the ball kind. Drawn first, the bubbles stay behind the words.
  for (const auto& b : bubbles) {
    int d = static_cast<int>(b[2] * w * 2);
    img.draw(drawColourBall(static_cast<int>(b[3]), d), static_cast<int>(b[0] * w - d * 0.5f), static_cast<int>(b[1] * h - d * 0.5f));
  }
  img.draw(bubble, static_cast<int>((w - bubble.width()) * 0.5f), static_cast<int>(h * 0.06f));
  int dragon = static_cast<int>(w * 0.27f);
  // Centres word and dragon as one group. The dragon overlaps the word by 0.22 of its size, so it
  // adds only 0.78 to the group's width.
  float hatchX = (w - hatch.width() - dragon * 0.78f) * 0.5f;
  img.draw(hatch, static_cast<int>(hatchX), static_cast<int>(h * 0.42f));
  img.draw(drawDragonBall(dragon), static_cast<int>(hatchX + hatch.width() - dragon * 0.22f), static_cast<int>(h - dragon));
  return img;
}

// Where a label sits on a pill button's face: its middle, lower while pressed (as the
// shared pill sinks onto its lip).
Vec2 pillFaceCentre(float w, float h, bool pressed) {
  // With h = 100 the lip is 10, so the middle lies at 44.5, or at 52.5 while pressed.
  float lip = h * 0.1f;
  return {w * 0.5f, (h - lip - 1) * 0.5f + (pressed ? lip * 0.8f : 0)};
}

Image playButton(int px, bool pressed) {
  const float w = static_cast<float>(px), h = std::round(w * 0.36f);
  Image img = drawPillButton(ButtonColour::Green, px, static_cast<int>(h), pressed);
  Image word = drawLettering("Play", {hexColor(0xffffff), hexColor(0xfff6d0), hexColor(0xffd36b), hexColor(0x1d4a12)}, h * 0.42f);
  // A play triangle leads the word.
  Vec2 c = pillFaceCentre(w, h, pressed);
  // The triangle is 1.7 tri wide and the word starts at 2.2 tri, leaving a gap of half a tri; the
  // pair is centred together. At px = 300, h is 108 and tri 21.6, so the gap is about 11 pixels.
  float tri = h * 0.2f, tx = (w - word.width() - tri * 2.2f) * 0.5f;
  const Vec2 arrow[] = {{tx, c.y - tri}, {tx + tri * 1.7f, c.y}, {tx, c.y + tri}};
  const Vec2 shadow[] = {arrow[0] + Vec2{0, 4}, arrow[1] + Vec2{0, 4}, arrow[2] + Vec2{0, 4}};
  img.fillPolygon(shadow, Fill(hexColor(0x1d4a12, 0.6f)));
  img.fillPolygon(arrow, Fill(hexColor(0xffffff)));
  img.draw(word, static_cast<int>(tx + tri * 2.2f), static_cast<int>(c.y - word.height() * 0.5f));
  return img;
}

std::vector<Vec2> starPoints(Vec2 c, float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is straight up as y grows downwards, then turns 36 degrees a
    // step. Even steps take the outer radius and odd ones the inner, giving five tips.
    float a = -kPi / 2 + i * kPi / 5, d = i % 2 ? inner : outer;
    pts.push_back(c + Vec2{std::cos(a) * d, std::sin(a) * d});
  }
  return pts;
}

// A store button's pill, 0.8 as high as wide, and the middle of its face.
struct StoreFace {
  Image img;
  Vec2 c;
  float h;
};
StoreFace storeFace(ButtonColour colour, int px, bool pressed) {
  const float w = static_cast<float>(px), h = std::round(w * 0.8f);
  return {drawPillButton(colour, px, static_cast<int>(h), pressed), pillFaceCentre(w, h, pressed), h};
}

Image rateButton(int px, bool pressed) {
  // The binding follows the order of StoreFace's fields, so reordering them would change what
  // these names mean.
  auto [img, c, h] = storeFace(ButtonColour::Purple, px, pressed);
  float r = h * 0.3f;
  img.fillPolygon(starPoints(c + Vec2{0, h * 0.03f}, r, r * 0.45f), Fill(hexColor(0x2c1d77, 0.6f)));
  img.fillPolygon(starPoints(c, r, r * 0.45f), vertical(c.y - r, c.y + r, {{0, hexColor(0xfff3a0)}, {1, hexColor(0xf5a300)}}));
  return img;
}

Image moreGamesButton(int px, bool pressed) {
  auto [img, c, h] = storeFace(ButtonColour::Orange, px, pressed);
  paintBubbleGift(img, c, h * 0.26f);
  return img;
}

Image storeShelf(int px) {
  const float w = static_cast<float>(px), h = std::round(w * 0.2f);
  Image img(px, static_cast<int>(h));
  img.fillRoundedRect({6, h * 0.55f + 5}, {w - 6, h - 2 + 5}, h * 0.2f, Fill(hexColor(0x140a3a, 0.3f)));
  // The plank fills only the lower part of the image: at px = 300 the height is 60 and the plank
  // runs from 33 to 56.
  img.fillRoundedRect({6, h * 0.55f}, {w - 6, h - 4}, h * 0.2f,
                      vertical(h * 0.55f, h - 4, {{0, hexColor(0xd9a066)}, {0.5f, hexColor(0xa8703c)}, {1, hexColor(0x6e4422)}}));
  img.line({16, h * 0.55f + 3}, {w - 16, h * 0.55f + 3}, 2, Fill(hexColor(0xffe2b8, 0.7f)));
  return img;
}

Image twinkleStar(int px) {
  const float p = static_cast<float>(px);
  Image img(px, px);
  Vec2 c{p * 0.5f, p * 0.5f};
  img.fillCircle(c, p * 0.48f, Fill::radial(c, p * 0.48f, {{0, hexColor(0xfff8d0, 0.7f)}, {1, hexColor(0xfff8d0, 0)}}));
  img.fillPolygon(starPoints(c, p * 0.3f, p * 0.13f), Fill(hexColor(0xfffbe8)));
  return img;
}

}  // namespace

void paintBubbleGift(Image& img, Vec2 c, float s) {
  // The box lies almost wholly below c: with s = 20 it runs from 1 pixel above to 19 below,
  // leaving the space over c to the balls.
  Vec2 lo = c + Vec2{-s, -s * 0.05f}, hi = c + Vec2{s, s * 0.95f};
  img.fillRoundedRect(lo + Vec2{0, s * 0.055f}, hi + Vec2{0, s * 0.055f}, s * 0.12f, Fill(hexColor(0x5a0d33, 0.5f)));
  img.fillRoundedRect(lo, hi, s * 0.12f, vertical(lo.y, hi.y, {{0, hexColor(0xfff8e6)}, {1, hexColor(0xffd9a0)}}));
  img.fillRoundedRect({c.x - s * 0.15f, lo.y}, {c.x + s * 0.15f, hi.y}, 2, Fill(paletteColour("ball.red")));
  int ball = static_cast<int>(s * 0.9f);
  const int kinds[3] = {0, 1, 3};
  // Centres are 0.75 s apart but balls are 0.9 s wide, so neighbours overlap and later ones lie on
  // top. The middle ball clears the lid by 0.05 of its size; the outer two dip 0.2 below the lid
  // line.
  for (int i = 0; i < 3; ++i)
    img.draw(drawColourBall(kinds[i], ball), static_cast<int>(c.x + (i - 1) * s * 0.75f - ball * 0.5f),
             static_cast<int>(lo.y - ball * (i == 1 ? 1.05f : 0.8f)));
}

Image drawTitleSky(float ledgeTop, float ledgeWidth, SceneReach reach) {
  // Whatever changes the picture must be in the key, or one sky would answer for another. The
  // letters keep neighbouring numbers apart, and to_string writes six decimals, so finer
  // differences share an entry.
  return cachedArt("titleSky" + std::to_string(ledgeTop) + "x" + std::to_string(ledgeWidth) + "w" +
                       std::to_string(reach.sides) + "t" + std::to_string(reach.top) + "b" + std::to_string(reach.bottom),
                   [=] { return sky(ledgeTop, ledgeWidth, reach); });
}
Image drawTitleLogo(int px) {
  return cachedArt("titleLogo" + std::to_string(px), [px] { return logo(px); });
}
Image drawPlayButton(int px, bool pressed) {
  return cachedArt("playButton" + std::to_string(px) + (pressed ? "p" : ""), [=] { return playButton(px, pressed); });
}
Image drawRateButton(int px, bool pressed) {
  return cachedArt("rateButton" + std::to_string(px) + (pressed ? "p" : ""), [=] { return rateButton(px, pressed); });
}
Image drawMoreGamesButton(int px, bool pressed) {
  return cachedArt("moreGamesButton" + std::to_string(px) + (pressed ? "p" : ""), [=] { return moreGamesButton(px, pressed); });
}
Image drawStoreShelf(int px) {
  return cachedArt("storeShelf" + std::to_string(px), [px] { return storeShelf(px); });
}
Image drawTwinkleStar(int px) {
  return cachedArt("twinkleStar" + std::to_string(px), [px] { return twinkleStar(px); });
}

}  // namespace bh::content
