/*
 * Paints the balls as square images: five glossy colour balls, two dragon balls and a metal
 * blocker. The draw functions build a key from the picture and its pixel size and pass cachedArt a
 * closure that paints it. Painters work back to front, from body to symbol, dragon or plate, then
 * any rim, with the gloss last. They share one centre and radius per image size, and most lengths
 * are fractions of that radius, so the pictures keep their proportions at different sizes. The
 * high-contrast outline is added after the cache step and is not part of a key.
 */
#include "art/paint/BallArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/paint/ArtCache.h"
#include "art/paint/DragonArt.h"
#include "art/paint/Palette.h"

namespace bh::content {

namespace {
struct BallColours {
  Color light, base, dark;
};

BallColours coloursOf(int kind) {
  std::string name = std::string("ball.") + kBallColourNames[std::clamp(kind, 0, 4)];
  return {paletteColour(name + ".light"), paletteColour(name), paletteColour(name + ".dark")};
}

// Radius of every ball inside its image: a pixel of margin keeps the edge anti-aliased.
float ballRadius(int px) { return px * 0.5f - 1.0f; }
Vec2 centreOf(int px) { return {px * 0.5f, px * 0.5f}; }

// The gradient starts up and left of the centre, so the upper left rim, about 0.5r from that
// point, stays near the base colour while the lower right rim, about 1.5r away, is fully dark.
void paintBody(Image& img, Vec2 c, float r, const BallColours& col) {
  img.fillCircle(c, r,
                 Fill::radial(c + Vec2{-0.32f, -0.38f} * r, 1.45f * r,
                              {{0, col.light}, {0.42f, col.base}, {0.82f, col.dark}, {1, col.dark}}));
  // Light bounced back from below gives the ball its roundness.
  img.fillEllipse(c + Vec2{0.08f, 0.62f} * r, Vec2{0.62f, 0.26f} * r,
                  Fill::radial(c + Vec2{0.08f, 0.66f} * r, 0.62f * r,
                               {{0, Color{col.light.r, col.light.g, col.light.b, 0.45f}},
                                {1, Color{col.light.r, col.light.g, col.light.b, 0}}}));
  // The radius is pulled in by half the 2.4 width so the edge line ends at r. Both numbers are
  // pixels, so the line does not thicken on larger balls.
  img.ring(c, r - 1.2f, 2.4f, Fill(Color{col.dark.r * 0.7f, col.dark.g * 0.7f, col.dark.b * 0.7f, 0.55f}));
}

// Painted after everything else on a ball, so the highlight lies over the symbol or dragon as well
// as the body.
void paintGloss(Image& img, Vec2 c, float r) {
  Vec2 spot = c + Vec2{-0.36f, -0.44f} * r;
  // The fade's radius equals the ellipse's long half-axis, so the highlight reaches zero opacity
  // at its two far ends.
  img.fillEllipse(spot, Vec2{0.34f, 0.2f} * r,
                  Fill::radial(spot, 0.34f * r, {{0, hexColor(0xffffff, 0.95f)}, {1, hexColor(0xffffff, 0)}}), -35);
  img.fillCircle(c + Vec2{-0.5f, -0.2f} * r, 0.06f * r, Fill(hexColor(0xffffff, 0.8f)));
}


// Samples a closed parametric heart curve at 64 even steps; the last sample stops short of the
// first, so no point is doubled.
std::vector<Vec2> heart(Vec2 c, float r) {
  std::vector<Vec2> pts;
  // The curve spans 16 units to each side, so this scale makes the heart 0.432r wide on each side
  // of c.
  float k = 0.027f * r;
  for (int i = 0; i < 64; ++i) {
    float t = 2 * kPi * i / 64;
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve's y grows upwards and the image's downwards, hence the minus. At t = pi the curve
    // gives y = -17, which puts the tip 0.459r + 0.06r = 0.519r below c.
    pts.push_back(c + Vec2{x * k, -y * k + 0.06f * r});
  }
  return pts;
}

std::vector<Vec2> star(Vec2 c, float r) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5;
    float d = (i % 2 ? 0.23f : 0.52f) * r;
    pts.push_back(c + Vec2{std::cos(a) * d, std::sin(a) * d + 0.04f * r});
  }
  return pts;
}

// Joins a tip to a circle along the two tangents from that tip, so the straight sides run into the
// round bottom without a corner.
std::vector<Vec2> drop(Vec2 c, float r) {
  Vec2 centre = c + Vec2{0, 0.16f * r}, tip = c + Vec2{0, -0.55f * r};
  float radius = 0.33f * r, d = distance(centre, tip);
  // The distance d is 0.71r and the radius 0.33r, so the ratio is about 0.46, within the range of
  // acos, and alpha is about 62 degrees.
  float alpha = std::acos(radius / d);  // angle from the tip's direction to the tangent points
  std::vector<Vec2> pts{tip};
  // The arc runs from about -28 to 208 degrees, the long way round through the bottom. The
  // polygon's closing edge and its first edge form the two sides up to the tip.
  float start = -kPi / 2 + alpha, end = 3 * kPi / 2 - alpha;
  for (int i = 0; i <= 40; ++i) {
    float a = start + (end - start) * i / 40;
    pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return pts;
}

// Kinds 0 to 3 have their own case; 4 and anything else fall to the moon. The colour is a
// parameter so the same shape can serve as both shadow and symbol.
void paintSymbol(Image& img, int kind, Vec2 c, float r, Color colour) {
  switch (kind) {
    case 0: img.fillPolygon(heart(c, r), Fill(colour)); break;
    case 1: {
      auto pts = star(c, r);
      img.fillPolygon(pts, Fill(colour));
      img.polyline(pts, 0.05f * r, Fill(colour));  // rounds the points a little
      break;
    }
    case 2: {
      // A leaf: two circles' overlap, tilted, on a short stem.
      Vec2 a = c + Vec2{-0.3f, 0.3f} * r, b = c + Vec2{0.3f, -0.3f} * r;
      // Here n is perpendicular to the line from a to b and 0.22r long. Circles centred at mid + n
      // and mid - n with radius rr both pass through a and b, which become the leaf's pointed
      // ends.
      Vec2 mid = (a + b) * 0.5f, n = Vec2{0.707f, 0.707f} * (0.22f * r);
      float rr = distance(a, mid + n);
      // The larger of two signed distances is negative only inside both circles, which gives their
      // overlap.
      img.fillSdf(c - Vec2{r, r}, c + Vec2{r, r},
                  [&](Vec2 p) { return std::max(distance(p, mid + n) - rr, distance(p, mid - n) - rr); },
                  Fill(colour));
      img.line(a, a + Vec2{-0.12f, 0.12f} * r, 0.08f * r, Fill(colour));
      break;
    }
    case 3: img.fillPolygon(drop(c, r), Fill(colour)); break;
    default: {
      // The crescent is the circle around m minus the circle around cut. The cut reaches 0.26r +
      // 0.38r = 0.64r towards the upper right, past the outer 0.46r, so the moon is open on that
      // side.
      Vec2 m = c + Vec2{0.02f, 0.02f} * r, cut = m + Vec2{0.22f, -0.14f} * r;
      float outer = 0.46f * r, inner = 0.38f * r;
      img.fillSdf(m - Vec2{outer, outer}, m + Vec2{outer, outer},
                  [&](Vec2 p) { return std::max(distance(p, m) - outer, inner - distance(p, cut)); },
                  Fill(colour));
    }
  }
}

void paintLeafVein(Image& img, Vec2 c, float r, Color colour) {
  img.line(c + Vec2{-0.22f, 0.22f} * r, c + Vec2{0.2f, -0.2f} * r, 0.045f * r, Fill(colour));
}

Image colourBall(int kind, int px, bool symbol) {
  Image img(px, px);
  Vec2 c = centreOf(px);
  float r = ballRadius(px);
  const BallColours col = coloursOf(kind);
  paintBody(img, c, r, col);
  if (symbol) {
    // A translucent dark copy 0.05r lower goes down first as the symbol's shadow; painted after
    // the white one it would dull it.
    paintSymbol(img, kind, c + Vec2{0, 0.05f * r}, r, Color{col.dark.r, col.dark.g, col.dark.b, 0.45f});
    paintSymbol(img, kind, c, r, hexColor(0xffffff, 0.94f));
    // The vein uses the ball's own colour and must follow the white leaf, which would otherwise
    // cover it.
    if (kind == 2) paintLeafVein(img, c, r, Color{col.base.r, col.base.g, col.base.b, 0.9f});
  }
  paintGloss(img, c, r);
  return img;
}

// A bright rim, gold outside and white inside, with two glints: a dragon's bubble is the
// one thing on the board the player is looking for.
void paintDragonRim(Image& img, Vec2 c, float r) {
  // The gold band covers 0.88r to r, and the white line below covers 0.84r to 0.88r, so the two
  // meet without overlapping.
  img.ring(c, r - 0.06f * r, 0.12f * r,
           Fill::linear(c - Vec2{0, r}, c + Vec2{0, r},
                        {{0, hexColor(0xfff6b0)}, {0.5f, hexColor(0xffc93c)}, {1, hexColor(0xf08a1c)}}));
  img.ring(c, r - 0.14f * r, 0.04f * r, Fill(hexColor(0xffffff, 0.9f)));
  for (Vec2 at : {c + Vec2{0.62f, -0.62f} * r, c + Vec2{-0.7f, 0.55f} * r}) {
    float s = 0.13f * r;
    std::vector<Vec2> glint;
    // Long and short radii alternate every 45 degrees, making a four-pointed sparkle.
    for (int i = 0; i < 8; ++i) glint.push_back(at + rotate({i % 2 ? s * 0.25f : s, 0}, i * 45.0f));
    img.fillPolygon(glint, Fill(hexColor(0xffffff, 0.95f)));
  }
}

Image dragonBall(int px) {
  Image img(px, px);
  Vec2 c = centreOf(px);
  float r = ballRadius(px);
  // A bright pearl lit from within: lighter than every colour ball, unlike any of them,
  // and solid, so no sky shows through to wash it out.
  img.fillCircle(c, r, Fill::radial(c + Vec2{0, 0.05f} * r, r,
                                    {{0, hexColor(0xffffff)}, {0.5f, hexColor(0xf2fdff)},
                                     {0.82f, hexColor(0xb8ecff)}, {1, hexColor(0x6fcdf5)}}));
  img.fillCircle(c, 0.78f * r, Fill::radial(c, 0.78f * r, {{0, hexColor(0xffe27a, 0.95f)}, {1, hexColor(0xffe27a, 0)}}));
  // The dragon gets its own layer because clipping on img would also cut the outer three pixels
  // off the pearl.
  Image dragon(px, px);
  paintDragon(dragon, c + Vec2{0, 0.06f * r}, 0.5f * r, babyDragonLook());
  dragon.clipToCircle(c, r - 3);
  img.draw(dragon, 0, 0);
  paintDragonRim(img, c, r);
  paintGloss(img, c, r);
  return img;
}

Image dadDragon(int px) {
  Image img(px, px);
  Vec2 c = centreOf(px);
  float r = ballRadius(px);
  img.fillCircle(c, r, Fill::radial(c + Vec2{-0.25f, -0.3f} * r, 1.3f * r,
                                    {{0, hexColor(0xfff4d6, 0.85f)}, {0.65f, hexColor(0xffd98a, 0.75f)},
                                     {1, hexColor(0xe0a33a, 0.9f)}}));
  Image dragon(px, px);
  paintDragon(dragon, c + Vec2{0, 0.1f * r}, 0.5f * r, dadDragonLook());
  // The clip ends at 0.94r, exactly where the gold ring painted next begins, so the ring frames
  // the dragon without covering it.
  dragon.clipToCircle(c, r - 0.06f * r);
  img.draw(dragon, 0, 0);
  img.ring(c, r - 0.03f * r, 0.06f * r,
           Fill::linear(c - Vec2{0, r}, c + Vec2{0, r}, {{0, hexColor(0xfff1a8)}, {0.5f, hexColor(0xf2b632)}, {1, hexColor(0xa8650f)}}));
  img.ring(c, r - 0.065f * r, 0.012f * r, Fill(hexColor(0x8a4b0b, 0.6f)));
  paintGloss(img, c, r);
  return img;
}

Image blocker(int px) {
  Image img(px, px);
  Vec2 c = centreOf(px);
  float r = ballRadius(px);
  img.fillCircle(c, r, Fill::radial(c + Vec2{-0.3f, -0.35f} * r, 1.45f * r,
                                    {{0, hexColor(0xd7dde3)}, {0.45f, hexColor(0x8a96a3)}, {0.85f, hexColor(0x3b434d)},
                                     {1, hexColor(0x2a3038)}}));
  // A sunken plate with a cross of bars: nothing matches it.
  img.fillCircle(c, 0.6f * r, Fill::radial(c + Vec2{0.15f, 0.2f} * r, 0.75f * r,
                                           {{0, hexColor(0x7d8894)}, {1, hexColor(0x4b545f)}}));
  img.ring(c, 0.6f * r, 0.05f * r, Fill(hexColor(0x2c333b, 0.8f)));
  img.ring(c, 0.64f * r, 0.03f * r, Fill(hexColor(0xe8edf2, 0.5f)));
  // Each bar is drawn twice, a dark copy two pixels lower and then the bar, so the second bar also
  // casts its shadow on the first.
  for (float deg : {45.0f, -45.0f}) {
    Vec2 d = rotate({0.42f * r, 0}, deg);
    img.line(c - d + Vec2{0, 2}, c + d + Vec2{0, 2}, 0.16f * r, Fill(hexColor(0x1f252c, 0.6f)));
    img.line(c - d, c + d, 0.16f * r, Fill::linear(c - Vec2{0, r * 0.4f}, c + Vec2{0, r * 0.4f},
                                                   {{0, hexColor(0xe6ebf0)}, {1, hexColor(0x9aa5b1)}}));
  }
  for (int i = 0; i < 8; ++i) {
    // Rivets sit at 0.8r, between the plate's rim, which ends near 0.655r, and the ball's edge.
    // The 22.5 degree offset keeps them clear of the bars' diagonals.
    Vec2 at = c + rotate({0.8f * r, 0}, i * 45.0f + 22.5f);
    img.fillCircle(at + Vec2{0, 1.5f}, 0.075f * r, Fill(hexColor(0x1f252c, 0.6f)));
    img.fillCircle(at, 0.07f * r, Fill::radial(at - Vec2{0.03f, 0.03f} * r, 0.1f * r,
                                               {{0, hexColor(0xffffff)}, {1, hexColor(0x8a96a3)}}));
  }
  paintGloss(img, c, r);
  return img;
}
}  // namespace

Color colourOfBall(int kind) { return coloursOf(kind).base; }

Image drawColourBall(int kind, int px, BallStyle style) {
  // Clamping before the key is built keeps key and picture in step: kind 9 and kind 4 both ask for
  // colour4@64 at 64 pixels.
  kind = std::clamp(kind, 0, 4);
  Image plain = cachedArt("colour" + std::to_string(kind) + (style.symbols ? "" : "-plain") + "@" + std::to_string(px),
                          [&] { return colourBall(kind, px, style.symbols); });
  return style.outlined ? outlineBall(plain) : plain;
}

Image outlineBall(const Image& ball) {
  Image img = ball;
  int px = img.width();
  Vec2 c = centreOf(px);
  float r = ballRadius(px);
  img.ring(c, r - 0.05f * r, 0.1f * r, Fill(hexColor(0x07040f)));
  img.ring(c, r - 0.125f * r, 0.05f * r, Fill(hexColor(0xffffff, 0.95f)));
  return img;
}

Image drawDragonBall(int px) {
  return cachedArt("dragon@" + std::to_string(px), [&] { return dragonBall(px); });
}

Image drawDadDragon(int px) {
  return cachedArt("dad@" + std::to_string(px), [&] { return dadDragon(px); });
}

Image drawBlocker(int px) {
  return cachedArt("blocker@" + std::to_string(px), [&] { return blocker(px); });
}

}  // namespace bh::content
