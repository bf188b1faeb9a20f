/*
 * Paints the small pictures that animations are made of: stars, dragon icons, break-out and flying
 * frames, trail pieces and the ring a popped ball leaves. The public draw functions at the end
 * build a key from their arguments and hand cachedArt a lambda that paints the picture under that
 * key. The painters work on a canvas of their own, back to front, so a later shape covers an
 * earlier one. Sizes are fractions of the canvas or of a radius derived from it, which keeps
 * proportions the same at any pixel size.
 */
#include "art/anim/AnimArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/paint/ArtCache.h"
#include "art/paint/BallArt.h"
#include "art/paint/DragonArt.h"

namespace bh::content {

namespace {


// Five-pointed star, point up (painter coordinates, y down).
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner) {
  // The ten corners alternate between the outer and inner radius, 36 degrees apart: i = 0 lies at
  // -90 degrees on the outer radius, i = 1 at -54 degrees on the inner. The first corner is not
  // repeated at the end, so a caller that wants a closed stroke has to add it.
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? inner : outer;
    pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return pts;
}

// Twelve thin triangles, 30 degrees apart from 15 degrees on, with the even ones reaching only 80%
// of the way to give a long and short rhythm. Half is in radians, so a ray is about 10 degrees
// wide at its base. The gradient runs to zero alpha at the tip, so the ends fade instead of
// stopping hard.
void paintRays(Image& img, Vec2 c, float from, float to, Color colour) {
  for (int i = 0; i < 12; ++i) {
    float a = (i * 30 + 15) * kDeg2Rad, half = 0.09f;
    float reach = i % 2 ? to : to * 0.8f;
    Vec2 d0{std::cos(a - half), std::sin(a - half)}, d1{std::cos(a + half), std::sin(a + half)};
    Vec2 tip{std::cos(a), std::sin(a)};
    std::vector<Vec2> ray{c + d0 * from, c + tip * reach, c + d1 * from};
    img.fillPolygon(ray, Fill::linear(c + tip * from, c + tip * reach,
                                      {{0, colour.withAlpha(0.85f)}, {1, colour.withAlpha(0)}}));
  }
}

// Four-pointed twinkle.
void paintTwinkle(Image& img, Vec2 c, float r, Color colour) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4, d = i % 2 ? r * 0.22f : r;
    pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * d);
  }
  img.fillPolygon(pts, Fill(colour));
}

// The centre sits a little below the middle because a five-pointed star reaches further up than
// down. At 100 pixels the top point is at y = 13 and the two lower points near y = 85, which
// leaves similar margins.
Image star(StarLook look, int px) {
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.53f};
  float outer = px * 0.4f, inner = outer * 0.48f;
  // Halo and rays go down before the body, which then hides their inner ends.
  if (look == StarLook::Burst) {
    img.fillCircle(c, px * 0.46f, Fill::radial(c, px * 0.46f, {{0, hexColor(0xfff6c2, 0.9f)}, {1, hexColor(0xffd54f, 0)}}));
    paintRays(img, c, outer * 0.55f, px * 0.5f, hexColor(0xfff3b0));
  }
  // Burst counts as lit and shares its body, so going from Lit to Burst only adds light around the
  // same star.
  bool lit = look != StarLook::Unlit;
  Color rim = lit ? hexColor(0xb25e00) : hexColor(0x3d4756);
  std::vector<Vec2> body = starPoints(c, outer, inner);
  std::vector<Vec2> outline = body;
  // Repeating the first corner brings the stroke all the way round to its start.
  outline.push_back(body.front());
  img.polyline(outline, px * 0.07f, Fill(rim));
  img.fillPolygon(body, Fill(rim));
  std::vector<GradientStop> stops = lit ? std::vector<GradientStop>{{0, hexColor(0xfffbd0)}, {0.45f, hexColor(0xffd23f)}, {1, hexColor(0xf08c00)}}
                                        : std::vector<GradientStop>{{0, hexColor(0x9aa7b8)}, {0.5f, hexColor(0x6b788a)}, {1, hexColor(0x4a5566)}};
  // The coloured face is the same star at 86% size, so the rim colour painted beneath stays
  // visible as a border. Its gradient is centred up and to the left, where the gloss below is also
  // placed.
  img.fillPolygon(starPoints(c, outer * 0.86f, inner * 0.86f),
                  Fill::radial(c + Vec2{-0.2f, -0.3f} * outer, outer * 1.3f, std::move(stops)));
  // A facet line from each point to the centre gives the star its bevel.
  for (int i = 0; i < 10; i += 2)
    img.line(c, body[i] * 0.8f + c * 0.2f, px * 0.012f, Fill(rim.withAlpha(0.25f)));
  img.fillEllipse(c + Vec2{-0.22f, -0.3f} * outer, Vec2{0.2f, 0.09f} * outer, Fill(hexColor(0xffffff, lit ? 0.8f : 0.35f)), -30);
  if (look == StarLook::Burst) {
    paintTwinkle(img, c + Vec2{0.62f, -0.55f} * outer, px * 0.07f, hexColor(0xffffff));
    paintTwinkle(img, c + Vec2{-0.7f, 0.45f} * outer, px * 0.05f, hexColor(0xfffde0));
  }
  return img;
}

Image dragonIcon(bool dad, int px) {
  Image img(px, px);
  paintDragon(img, {px * 0.5f, px * 0.47f}, px * 0.28f, dad ? dadDragonLook() : babyDragonLook());
  return img;
}

// The dad's ball is 256 pixels and the baby's 128; breakOut takes its canvas size from the result.
Image ballOf(bool dad) { return dad ? drawDadDragon(256) : drawDragonBall(128); }

// Jagged cracks from near the top across the shell.
void paintCracks(Image& img, Vec2 c, float r) {
  // Points are in units of the ball's radius from its centre. The three branches start on corners
  // of the first crack, so they join it without a gap; moving one of those corners means moving
  // the branch start too.
  const std::vector<std::vector<Vec2>> cracks = {
      {{-0.1f, -0.95f}, {-0.02f, -0.6f}, {-0.2f, -0.35f}, {0.05f, -0.05f}, {-0.08f, 0.25f}},
      {{-0.02f, -0.6f}, {0.3f, -0.5f}, {0.45f, -0.2f}, {0.75f, -0.1f}},
      {{0.05f, -0.05f}, {-0.35f, 0.1f}, {-0.55f, 0.4f}},
      {{-0.2f, -0.35f}, {-0.55f, -0.45f}, {-0.8f, -0.3f}},
  };
  for (const auto& crack : cracks) {
    std::vector<Vec2> pts;
    for (Vec2 u : crack) pts.push_back(c + u * r);
    // The wide dark stroke must come first: the thin white one on top leaves a dark edge on both
    // sides of the crack.
    img.polyline(pts, r * 0.07f, Fill(hexColor(0x1b3a4b, 0.55f)));
    img.polyline(pts, r * 0.03f, Fill(hexColor(0xffffff, 0.95f)));
  }
}

// Curved shell pieces flung outward around the dragon.
void paintShards(Image& img, Vec2 c, float r, Color shell) {
  // Seven pieces start at 10 degrees and follow every 51. Their distance cycles through 0.78, 0.90
  // and 1.02 of the radius, so the shell looks scattered rather than like an even ring.
  for (int i = 0; i < 7; ++i) {
    float a = (i * 51.0f + 10) * kDeg2Rad, span = 0.35f;
    float d = r * (0.78f + 0.12f * (i % 3));
    std::vector<Vec2> piece;
    for (int k = 0; k <= 6; ++k) {
      float t = a - span / 2 + span * k / 6;
      piece.push_back(c + Vec2{std::cos(t), std::sin(t)} * d);
    }
    // The inner arc is walked backwards so the outline goes round the piece; walked forwards it
    // would cross itself.
    for (int k = 6; k >= 0; --k) {
      float t = a - span / 2 + span * k / 6;
      piece.push_back(c + Vec2{std::cos(t), std::sin(t)} * (d - r * 0.16f));
    }
    img.fillPolygon(piece, Fill(shell.withAlpha(0.8f)));
    img.polyline(piece, r * 0.025f, Fill(hexColor(0xffffff, 0.9f)));
  }
}

Image breakOut(bool dad, int frame) {
  // The ball is fetched for every frame, since its width sets the canvas even where its pixels are
  // not used.
  Image base = ballOf(dad);
  int px = base.width();
  Vec2 c{px * 0.5f, px * 0.5f};
  float r = px * 0.5f - 1;
  if (frame == 0) {
    paintCracks(base, c, r);
    return base;
  }
  Image img(px, px);
  DragonLook look = dad ? dadDragonLook() : babyDragonLook();
  // The flash lies behind the dragon and the shards in front of it. The dragon is painted at 0.5
  // of the radius here and 0.56 once free, so it grows as it comes out. Any frame other than 0 and
  // 1 gives the free dragon.
  if (frame == 1) {
    img.fillCircle(c, r * 0.7f, Fill::radial(c, r * 0.7f, {{0, hexColor(0xffffff, 0.8f)}, {1, hexColor(0xffffff, 0)}}));
    paintDragon(img, c + Vec2{0, 0.06f * r}, 0.5f * r, look);
    paintShards(img, c, r, dad ? hexColor(0xf2c14e) : hexColor(0xb5ecff));
    return img;
  }
  paintDragon(img, c + Vec2{0, 0.08f * r}, 0.56f * r, look);
  paintTwinkle(img, c + Vec2{0.72f, -0.7f} * r, r * 0.14f, hexColor(0xffffff));
  paintTwinkle(img, c + Vec2{-0.78f, -0.35f} * r, r * 0.1f, hexColor(0xfff6b0));
  return img;
}

// Bat wings behind the body: tips raised (up) or swept low (down).
void paintBigWings(Image& img, Vec2 c, float s, bool up, Color wing) {
  // Wing corners are in units of s for the right-hand side. The widest reach is 1.95, which at
  // flyingDragon's s of 0.23 of the canvas is about 0.45 from the centre, just inside the half
  // canvas; a longer wing would be cut off.
  Vec2 tip = up ? Vec2{1.9f, -1.45f} : Vec2{1.95f, 0.95f};
  Vec2 mid = up ? Vec2{1.55f, -0.3f} : Vec2{1.35f, 1.05f};
  Vec2 low = up ? Vec2{1.1f, 0.3f} : Vec2{0.9f, 0.75f};
  for (float side : {-1.0f, 1.0f}) {
    // Only x is mirrored, so both wings come from one set of corners.
    auto at = [&](Vec2 u) { return c + Vec2{u.x * side, u.y} * s; };
    std::vector<Vec2> pts{at({0.4f, -0.25f}), at(tip), at(mid), at(low), at({0.45f, 0.4f})};
    Color dark{wing.r * 0.7f, wing.g * 0.7f, wing.b * 0.7f, 1};
    img.fillPolygon(pts, Fill::linear(at({0.4f, 0}), at(tip), {{0, dark}, {1, wing}}));
    img.polyline(pts, s * 0.06f, Fill(Color{wing.r * 0.45f, wing.g * 0.45f, wing.b * 0.45f, 0.9f}));
    img.line(at({0.4f, -0.25f}), at(mid), s * 0.04f, Fill(Color{wing.r * 0.5f, wing.g * 0.5f, wing.b * 0.5f, 0.7f}));
  }
}

Image flyingDragon(bool dad, int frame, int px) {
  Image img(px, px);
  DragonLook look = dad ? dadDragonLook() : babyDragonLook();
  Vec2 c{px * 0.5f, px * 0.52f};
  float s = px * 0.23f;
  // The wings shift slightly with the beat while the body stays put, so the two frames can be
  // swapped without the dragon jumping.
  paintBigWings(img, c + Vec2{0, frame == 0 ? -0.04f * s : 0.04f * s}, s, frame == 0, look.wing);
  paintDragon(img, c, s, look);
  return img;
}

Image trailPiece(int piece, int px) {
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  float r = px * 0.5f;
  switch (piece) {
    case 0:
      img.fillCircle(c, r * 0.5f, Fill::radial(c, r * 0.5f, {{0, hexColor(0xfff7c0, 0.9f)}, {1, hexColor(0xffe070, 0)}}));
      paintTwinkle(img, c, r * 0.95f, hexColor(0xffffff));
      break;
    case 1: {
      // A flame tongue: round at the bottom, licking up to a point.
      std::vector<Vec2> flame;
      // With y down, t from 0 to pi runs from the right through the bottom to the left. The three
      // points after it climb to the tip and come back down, and the fill closes the shape.
      for (int i = 0; i <= 24; ++i) {
        float t = kPi * i / 24;
        flame.push_back(c + Vec2{std::cos(t) * 0.55f, 0.3f + std::sin(t) * 0.6f} * r);
      }
      flame.push_back(c + Vec2{-0.2f, -0.35f} * r);
      flame.push_back(c + Vec2{0.05f, -0.92f} * r);
      flame.push_back(c + Vec2{0.22f, -0.3f} * r);
      img.fillPolygon(flame, Fill::linear(c + Vec2{0, 0.7f} * r, c + Vec2{0, -0.9f} * r,
                                          {{0, hexColor(0xffee80)}, {0.45f, hexColor(0xff9b21)}, {1, hexColor(0xe53935, 0.2f)}}));
      img.fillEllipse(c + Vec2{0, 0.35f} * r, Vec2{0.2f, 0.28f} * r, Fill(hexColor(0xfffbe0, 0.85f)));
      break;
    }
    case 2:
      img.fillCircle(c, r * 0.95f, Fill::radial(c, r * 0.95f,
                                                {{0, hexColor(0xffffff)}, {0.3f, hexColor(0xbff4ff, 0.85f)}, {1, hexColor(0x4fc3f7, 0)}}));
      break;
    // Any other piece number also gives the star.
    default: {
      std::vector<Vec2> pts = starPoints(c, r * 0.9f, r * 0.42f);
      img.fillPolygon(pts, Fill::radial(c, r * 0.9f, {{0, hexColor(0xfffde7)}, {1, hexColor(0xffc107)}}));
      img.polyline(pts, r * 0.06f, Fill(hexColor(0xffffff, 0.8f)));
    }
  }
  return img;
}

Image burst(int px) {
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  float r = px * 0.5f;
  // Gradient stops are fractions of 0.75 r, so the peak at 0.82 falls at about 0.615 r, close to
  // the ring's own radius of 0.62 r, and both edges fade out.
  img.ring(c, r * 0.62f, r * 0.12f, Fill::radial(c, r * 0.75f, {{0.6f, hexColor(0xffffff, 0)}, {0.82f, hexColor(0xffffff, 0.9f)}, {1, hexColor(0xffffff, 0)}}));
  for (int i = 0; i < 10; ++i) {
    // Odd pieces are dots turned a further 0.2 radians, even ones short dashes pointing outward,
    // which breaks up the regular spacing of 36 degrees.
    float a = i * 36 * kDeg2Rad + (i % 2 ? 0.2f : 0);
    Vec2 d{std::cos(a), std::sin(a)};
    Vec2 at = c + d * (r * (i % 2 ? 0.78f : 0.86f));
    if (i % 2) img.fillCircle(at, r * 0.07f, Fill(hexColor(0xffffff, 0.9f)));
    else img.line(at - d * (r * 0.12f), at, r * 0.07f, Fill(hexColor(0xfffbe6, 0.95f)));
  }
  return img;
}

// Unused numbers stay 0 and dots keep the others apart: the lit star at 64 pixels is
// "anim.star1.64.0". Every argument that changes a picture must be part of its key, or two
// different pictures would share one entry.
std::string key(const char* what, int a, int b = 0, int c = 0) {
  return std::string("anim.") + what + std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
}

}  // namespace

Image drawStar(StarLook look, int px) {
  return cachedArt(key("star", static_cast<int>(look), px), [&] { return star(look, px); });
}

Image drawDragonIcon(bool dad, int px) {
  return cachedArt(key("icon", dad, px), [&] { return dragonIcon(dad, px); });
}

// No pixel size goes into the key because dad alone decides it.
Image drawBreakOut(bool dad, int frame) {
  return cachedArt(key("break", dad, frame), [&] { return breakOut(dad, frame); });
}

Image drawFlyingDragon(bool dad, int frame, int px) {
  return cachedArt(key("fly", dad, frame, px), [&] { return flyingDragon(dad, frame, px); });
}

Image drawTrailPiece(int piece, int px) {
  return cachedArt(key("trail", piece, px), [&] { return trailPiece(piece, px); });
}

Image drawBurst(int px) { return cachedArt(key("burst", px), [&] { return burst(px); }); }

}  // namespace bh::content
