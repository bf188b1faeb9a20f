/*
 * Paints the special balls, the pouch and the count badge from circles, polygons and strokes. The
 * ball painters share one order: paintSphere lays the body, the emblem goes over it, and
 * paintShine comes last so that the gloss lies on top. Emblems are point lists in ball radii,
 * which shape() turns into pixels, or outlines from starPoints(). The draw functions at the end go
 * through cachedArt, so a painter runs only when its key is neither kept nor baked.
 */
#include "art/paint/BagArt.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "art/paint/ArtCache.h"
#include "platform/core/Math.h"

namespace bh::content {

namespace {

struct Glaze {
  Color light, base, dark;
};

// ---------------------------------------------------------------- art

void paintSphere(Image& img, Vec2 c, float r, const Glaze& g) {
  // The light sits up and to the left, about 0.5 r off centre. The fill reaches its dark tone at
  // 0.82 of 1.45 r, near 1.19 r from there, so only the lower right side goes fully dark: the far
  // rim is about 1.5 r away.
  img.fillCircle(c, r, Fill::radial(c + Vec2{-0.32f, -0.38f} * r, 1.45f * r,
                                    {{0, g.light}, {0.42f, g.base}, {0.82f, g.dark}, {1, g.dark}}));
  img.ring(c, r - 1.2f, 2.4f, Fill(Color{g.dark.r * 0.7f, g.dark.g * 0.7f, g.dark.b * 0.7f, 0.6f}));
}

void paintShine(Image& img, Vec2 c, float r) {
  Vec2 spot = c + Vec2{-0.36f, -0.44f} * r;
  img.fillEllipse(spot, Vec2{0.34f, 0.2f} * r,
                  Fill::radial(spot, 0.34f * r, {{0, hexColor(0xffffff, 0.9f)}, {1, hexColor(0xffffff, 0)}}), -35);
  img.fillCircle(c + Vec2{-0.5f, -0.2f} * r, 0.06f * r, Fill(hexColor(0xffffff, 0.8f)));
}

// Points given in ball radii around the centre (y down), scaled into the image.
std::vector<Vec2> shape(std::initializer_list<Vec2> unit, Vec2 c, float r, float scale = 1,
                        Vec2 about = {}) {
  // Scaling happens about a chosen point before the move to pixels. The fire ball's inner flame
  // uses 0.55 about (0, 0.3): the tip at y −0.68 goes to 0.3 − 0.98 × 0.55, about −0.24, while the
  // foot at 0.55 only rises to 0.44.
  std::vector<Vec2> pts;
  for (Vec2 u : unit) pts.push_back(c + (about + (u - about) * scale) * r);
  return pts;
}

// An eight-pointed star outline: points at outer, notches at inner, from startAngle.
std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, float startAngle) {
  std::vector<Vec2> points;
  for (int i = 0; i < 16; ++i) {
    // Sixteen steps of 22.5 degrees, even ones out and odd ones in, so a point, not a notch, lands
    // on startAngle; with y down, −π/2 turns it straight up.
    float a = startAngle + i * kPi / 8;
    points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * (i % 2 ? inner : outer));
  }
  return points;
}

Image paintLightningBall(int px) {
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  // One pixel of margin keeps the rim off the canvas edge: at 128 pixels the centre is 64 and r is
  // 63.
  float r = px * 0.5f - 1;
  paintSphere(img, c, r, {hexColor(0xd9fbff), hexColor(0x22a7f0), hexColor(0x0a2466)});
  // A crackle of charge round the rim.
  for (int i = 0; i < 7; ++i) {
    // The arcs start about 0.9 radians apart and span 0.34, which leaves gaps between them; the
    // middle point dips to 0.64 r for a jagged look.
    float a = i * 2 * kPi / 7 + 0.3f;
    Vec2 from = c + Vec2{std::cos(a), std::sin(a)} * (0.78f * r);
    Vec2 mid = c + Vec2{std::cos(a + 0.18f), std::sin(a + 0.18f)} * (0.64f * r);
    Vec2 to = c + Vec2{std::cos(a + 0.34f), std::sin(a + 0.34f)} * (0.76f * r);
    Vec2 arc[] = {from, mid, to};
    img.polyline(arc, 0.035f * r, Fill(hexColor(0xaef4ff, 0.7f)));
  }
  auto bolt = {Vec2{0.10f, -0.64f}, Vec2{0.38f, -0.64f}, Vec2{0.13f, -0.15f}, Vec2{0.36f, -0.15f},
               Vec2{-0.16f, 0.66f}, Vec2{-0.03f, 0.07f}, Vec2{-0.28f, 0.07f}};
  // The shadow is the same bolt shifted down and right; filled after the body, it would darken it.
  std::vector<Vec2> shadow = shape(bolt, c + Vec2{0.03f, 0.05f} * r, r);
  img.fillPolygon(shadow, Fill(hexColor(0x061a4d, 0.5f)));
  std::vector<Vec2> body = shape(bolt, c, r);
  img.fillPolygon(body, Fill::linear(c - Vec2{0, r}, c + Vec2{0, r},
                                     {{0, hexColor(0xffffff)}, {0.6f, hexColor(0xfff39a)}, {1, hexColor(0xffc93c)}}));
  // The first point is repeated so that the stroke closes; the fill above does without it.
  body.push_back(body.front());
  img.polyline(body, 0.04f * r, Fill(hexColor(0xfffbe0)));
  paintShine(img, c, r);
  return img;
}

Image paintBombBall(int px) {
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  float r = px * 0.5f - 1;
  paintSphere(img, c, r, {hexColor(0x9aa3b5), hexColor(0x3b4252), hexColor(0x0f1218)});
  img.ring(c, r - 3.5f, 3.0f, Fill(hexColor(0xff7a2a, 0.8f)));
  // The cap and fuse sit up to the right; the spark pokes out of the rim.
  Vec2 cap = c + Vec2{0.38f, -0.38f} * r;
  img.fillEllipse(cap, Vec2{0.2f, 0.12f} * r,
                  Fill::linear(cap - Vec2{0.2f, 0} * r, cap + Vec2{0.2f, 0} * r,
                               {{0, hexColor(0xffe38a)}, {0.5f, hexColor(0xd19a1f)}, {1, hexColor(0x7a5206)}}),
                  -45);
  Vec2 fuse[] = {cap + Vec2{0.06f, -0.06f} * r, cap + Vec2{0.2f, -0.22f} * r, cap + Vec2{0.34f, -0.2f} * r};
  img.polyline(fuse, 0.06f * r, Fill(hexColor(0xc9b48a)));
  // The fuse ends at (0.72, −0.58) r, some 0.92 r out, so the spark's 0.18 r rays cross the rim,
  // yet the rightmost reaches just 0.9 r across and stays on the canvas.
  Vec2 spark = fuse[2];
  std::vector<Vec2> rays = starPoints(spark, 0.18f * r, 0.07f * r, 0);
  img.fillPolygon(rays, Fill::radial(spark, 0.18f * r, {{0, hexColor(0xffffff)}, {0.4f, hexColor(0xffe14d)}, {1, hexColor(0xff6a00)}}));
  // A burst on the belly says "this one goes off".
  std::vector<Vec2> burst = starPoints(c + Vec2{0, 0.1f * r}, 0.42f * r, 0.2f * r, -kPi / 2);
  img.fillPolygon(burst, Fill::radial(c + Vec2{0, 0.1f * r}, 0.42f * r,
                                      {{0, hexColor(0xfff6c2)}, {0.45f, hexColor(0xffb02e)}, {1, hexColor(0xe8431c)}}));
  paintShine(img, c, r);
  return img;
}

Image paintFireBall(int px) {
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  float r = px * 0.5f - 1;
  paintSphere(img, c, r, {hexColor(0xffe7a0), hexColor(0xff6d1a), hexColor(0x8c1405)});
  auto flame = {Vec2{0.00f, -0.68f}, Vec2{0.12f, -0.42f}, Vec2{0.26f, -0.52f}, Vec2{0.27f, -0.28f},
                Vec2{0.40f, -0.10f}, Vec2{0.42f, 0.14f},  Vec2{0.33f, 0.37f},  Vec2{0.17f, 0.51f},
                Vec2{0.00f, 0.55f},  Vec2{-0.17f, 0.51f}, Vec2{-0.33f, 0.37f}, Vec2{-0.42f, 0.14f},
                Vec2{-0.37f, -0.08f}, Vec2{-0.25f, -0.25f}, Vec2{-0.21f, -0.46f}, Vec2{-0.10f, -0.30f}};
  std::vector<Vec2> outer = shape(flame, c, r);
  img.fillPolygon(outer, Fill::linear(c - Vec2{0, 0.7f * r}, c + Vec2{0, 0.55f * r},
                                      {{0, hexColor(0xffd23f)}, {1, hexColor(0xffa21a)}}));
  outer.push_back(outer.front());
  img.polyline(outer, 0.04f * r, Fill(hexColor(0xffd23f)));
  // The pale core is the same outline shrunk toward a point low in the flame, so it sits near the
  // foot instead of the middle.
  std::vector<Vec2> inner = shape(flame, c, r, 0.55f, {0, 0.3f});
  img.fillPolygon(inner, Fill::linear(c - Vec2{0, 0.1f * r}, c + Vec2{0, 0.55f * r},
                                      {{0, hexColor(0xffffff)}, {1, hexColor(0xfff1a8)}}));
  paintShine(img, c, r);
  return img;
}

// A leather pouch tied with a gold cord, a star stitched on its belly.
Image paintBag() {
  constexpr int px = 192;
  Image img(px, px);
  float s = static_cast<float>(px);
  Vec2 belly{s * 0.5f, s * 0.64f};
  float br = s * 0.33f;
  img.fillEllipse(belly + Vec2{0, s * 0.05f}, Vec2{br * 1.05f, br * 0.9f}, Fill(hexColor(0x000000, 0.3f)));
  Vec2 sack[] = {{s * 0.36f, s * 0.3f}, {s * 0.64f, s * 0.3f}, {s * 0.84f, s * 0.62f}, {s * 0.16f, s * 0.62f}};
  // One fill serves both the sack and the belly: its gradient is placed on the canvas, not on the
  // shape, so the two blend without a seam.
  Fill leather = Fill::radial(belly + Vec2{-0.3f, -0.35f} * br, 1.5f * br,
                              {{0, hexColor(0xd9945a)}, {0.5f, hexColor(0x9c5a2b)}, {1, hexColor(0x4e2810)}});
  img.fillPolygon(sack, leather);
  img.fillCircle(belly, br, leather);
  // The frill above the cord.
  for (int i = 0; i < 5; ++i) {
    // Five tips fan out from x 0.33 to 0.67 over one shared base, odd ones a little lower and
    // darker. The cord drawn next covers that base and the sack's top edge.
    Vec2 tip{s * (0.33f + 0.085f * i), s * (0.14f + (i % 2) * 0.03f)};
    Vec2 frill[] = {{s * 0.38f, s * 0.3f}, tip, {s * 0.62f, s * 0.3f}};
    img.fillPolygon(frill, Fill(i % 2 ? hexColor(0x8a4c22) : hexColor(0xb56d36)));
  }
  img.fillRoundedRect({s * 0.32f, s * 0.26f}, {s * 0.68f, s * 0.33f}, s * 0.035f,
                      Fill::linear({0, s * 0.26f}, {0, s * 0.33f},
                                   {{0, hexColor(0xfff0a8)}, {0.5f, hexColor(0xe0a526)}, {1, hexColor(0x8a5a0c)}}));
  Vec2 knot{s * 0.62f, s * 0.3f};
  Vec2 tail[] = {knot, knot + Vec2{s * 0.06f, s * 0.1f}, knot + Vec2{s * 0.03f, s * 0.17f}};
  img.polyline(tail, s * 0.025f, Fill(hexColor(0xe0a526)));
  img.fillCircle(knot, s * 0.03f, Fill(hexColor(0xffe38a)));
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten steps of 36 degrees from straight up give five points; tips reach 0.95 × 0.45, about
    // 0.43 of the belly's radius, and notches 0.18, well inside the ring at 0.82.
    float a = -kPi / 2 + i * kPi / 5;
    float d = (i % 2 ? 0.4f : 0.95f) * br * 0.45f;
    star.push_back(belly + Vec2{std::cos(a), std::sin(a)} * d);
  }
  img.fillPolygon(star, Fill(hexColor(0xffd23f)));
  star.push_back(star.front());
  img.polyline(star, s * 0.012f, Fill(hexColor(0xfff2c0)));
  img.ring(belly, br * 0.82f, s * 0.008f, Fill(hexColor(0xf2c48d, 0.6f)));
  img.fillEllipse(belly + Vec2{-0.4f, -0.45f} * br, Vec2{0.28f, 0.14f} * br, Fill(hexColor(0xffffff, 0.22f)), -30);
  return img;
}

Image paintCountBadge() {
  constexpr int px = 48;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  img.fillCircle(c, px * 0.5f - 1, Fill(hexColor(0x1d1440)));
  img.ring(c, px * 0.5f - 3, 4, Fill(hexColor(0xe0a526)));
  return img;
}

constexpr int kBallPixels = 128;

}  // namespace

Image drawLightningBall() { return cachedArt("LightningBall", [] { return paintLightningBall(kBallPixels); }); }
// The key, not the function's name, is what a bake files the picture under; a changed key would
// miss the baked image and the ball would be drawn anew.
Image drawBombBall() { return cachedArt("BoomBall", [] { return paintBombBall(kBallPixels); }); }
Image drawFireBall() { return cachedArt("FireBall", [] { return paintFireBall(kBallPixels); }); }
Image drawBag() { return cachedArt("bag", paintBag); }
Image drawCountBadge() { return cachedArt("bagCountBadge", paintCountBadge); }

}  // namespace bh::content
