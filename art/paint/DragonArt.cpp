/*
 * Paints a front-facing dragon from ellipses, polygons and lines, with one routine serving both
 * the baby and the dad. Shapes are given in units of the head radius s around the centre c, and a
 * DragonLook supplies the colours and the grown-up variations. paintDragon runs the part painters
 * from back to front, each covering the roots of the parts behind it. The sad picture builds on
 * the baby dragon, adding a glow behind it and tears and a ball ring in front.
 */
#include "art/paint/DragonArt.h"

#include <vector>

#include "art/paint/ArtCache.h"

namespace bh::content {

namespace {
// k scales the colour channels, darker below 1 and lighter above, while a scales only the opacity.
// Nothing is clamped here.
Color shade(Color c, float k, float a = 1) { return {c.r * k, c.g * k, c.b * k, c.a * a}; }

// Mirrors a shape drawn for the left side onto the right.
std::vector<Vec2> mirrored(const std::vector<Vec2>& pts, float cx) {
  std::vector<Vec2> out;
  // Mirroring reverses a polygon's winding, so the points are walked backwards to restore it. With
  // cx = 160, an x of 150 becomes 170.
  for (auto it = pts.rbegin(); it != pts.rend(); ++it) out.push_back({2 * cx - it->x, it->y});
  return out;
}

// Turns shapes written in head radii into pixels: with s = 50, the unit point {-1, 0.5} lands 50
// pixels left of c and 25 below it.
std::vector<Vec2> place(Vec2 c, float s, std::initializer_list<Vec2> unit) {
  std::vector<Vec2> out;
  for (Vec2 u : unit) out.push_back(c + u * s);
  return out;
}

// The inner wing points, such as {-0.55, -0.15}, lie inside the head's ellipse, so the head
// painted later hides where the wings attach.
void paintWings(Image& img, Vec2 c, float s, const DragonLook& look) {
  std::vector<Vec2> left = place(c, s, {{-0.55f, -0.15f}, {-1.05f, -0.75f}, {-1.2f, -0.2f}, {-1.0f, -0.05f},
                                         {-1.1f, 0.25f}, {-0.85f, 0.2f}, {-0.75f, 0.5f}, {-0.5f, 0.3f}});
  Fill wing = Fill::linear(c + Vec2{-1.2f, -0.7f} * s, c + Vec2{-0.5f, 0.3f} * s,
                           {{0, look.wing}, {1, shade(look.wing, 0.75f)}});
  for (const auto& pts : {left, mirrored(left, c.x)}) {
    img.fillPolygon(pts, wing);
    img.polyline(pts, s * 0.05f, Fill(shade(look.wing, 0.55f, 0.8f)));
  }
}

// Quadratic curve from a to b bent towards control, without its last point.
void curve(std::vector<Vec2>& out, Vec2 a, Vec2 control, Vec2 b) {
  // t ends at 7/8, so when paintHorns chains two curves through the tip, the tip appears once, as
  // the start of the second.
  for (int i = 0; i < 8; ++i) {
    float t = i / 8.0f, u = 1 - t;
    out.push_back(a * (u * u) + control * (2 * u * t) + b * (t * t));
  }
}

void paintHorns(Image& img, Vec2 c, float s, const DragonLook& look) {
  // Grown-up horns are longer: the tip moves from {-0.8, -1.07} to about {-0.85, -1.21} in units
  // of s.
  float k = look.grownUp ? 1.3f : 1.0f;
  Vec2 outer = c + Vec2{-0.66f, -0.55f} * s, inner = c + Vec2{-0.3f, -0.78f} * s;
  Vec2 tip = c + Vec2{-0.62f - 0.18f * k, -0.62f - 0.45f * k} * s;
  std::vector<Vec2> left;
  curve(left, outer, c + Vec2{-0.88f, -0.75f * k} * s, tip);
  curve(left, tip, c + Vec2{-0.5f, -0.9f * k} * s, inner);
  // The curves leave out their end points, so the outline's last corner is added by hand.
  left.push_back(inner);
  Fill horn = Fill::linear(tip, (outer + inner) * 0.5f, {{0, look.horn}, {1, look.hornDark}});
  for (const auto& pts : {left, mirrored(left, c.x)}) {
    img.fillPolygon(pts, horn);
    img.polyline(pts, s * 0.035f, Fill(shade(look.hornDark, 0.8f, 0.7f)));
  }
}

// The body spans 0.4s to 1.6s below c and the head reaches down to 1.0s, so the head must come
// later to cover the body's top.
void paintBody(Image& img, Vec2 c, float s, const DragonLook& look) {
  img.fillEllipse(c + Vec2{0, 1.0f} * s, Vec2{0.8f, 0.6f} * s,
                  Fill::radial(c + Vec2{-0.2f, 0.7f} * s, s, {{0, look.skin}, {1, look.skinDark}}));
  img.fillEllipse(c + Vec2{0, 1.08f} * s, Vec2{0.45f, 0.42f} * s, Fill(look.belly));
}

void paintHead(Image& img, Vec2 c, float s, const DragonLook& look) {
  img.fillEllipse(c + Vec2{0, 0.05f * s}, Vec2{1.08f, 0.95f} * s,
                  Fill::radial(c + Vec2{-0.35f, -0.45f} * s, 1.6f * s,
                               {{0, shade(look.skin, 1.15f)}, {0.55f, look.skin}, {1, look.skinDark}}));
  // Crest tufts on the forehead.
  for (float x : {-0.18f, 0.0f, 0.18f}) {
    // The middle tuft is taller, peaking at 1.14s above c against 1.04s for its neighbours. All
    // three bases sit at 0.82s, inside the head's outline, so no gap shows.
    float h = x == 0 ? 0.32f : 0.22f;
    auto tuft = place(c, s, {{x - 0.1f, -0.82f}, {x, -0.82f - h}, {x + 0.1f, -0.82f}});
    img.fillPolygon(tuft, Fill(shade(look.skinDark, 0.95f)));
  }
  img.fillEllipse(c + Vec2{0, 0.45f} * s, Vec2{0.58f, 0.36f} * s,
                  Fill::radial(c + Vec2{0, 0.3f} * s, 0.6f * s, {{0, shade(look.belly, 1.05f)}, {1, look.belly}}));
  for (float x : {-0.17f, 0.17f})
    img.fillEllipse(c + Vec2{x, 0.38f} * s, Vec2{0.06f, 0.045f} * s, Fill(shade(look.skinDark, 0.6f)));
}

void paintEyes(Image& img, Vec2 c, float s, const DragonLook& look) {
  // Size shrinks the eyeballs, pupils and glints of a grown-up, but the eyes keep their places on
  // the face.
  float size = look.grownUp ? 0.8f : 1.0f;
  for (float side : {-1.0f, 1.0f}) {
    Vec2 e = c + Vec2{side * 0.4f, -0.12f} * s;
    img.fillEllipse(e, Vec2{0.25f, 0.3f} * (s * size), Fill(hexColor(0xffffff)));
    // Multiplying by -side moves each pupil towards the nose, for a slightly inward look.
    Vec2 pupil = e + Vec2{side * -0.03f, 0.05f} * s;
    img.fillEllipse(pupil, Vec2{0.17f, 0.22f} * (s * size), Fill(hexColor(0x2b1d2e)));
    // The glints are not multiplied by side, so both eyes seem lit from the same upper left.
    img.fillCircle(pupil + Vec2{-0.06f, -0.09f} * (s * size), 0.075f * s * size, Fill(hexColor(0xffffff)));
    img.fillCircle(pupil + Vec2{0.06f, 0.08f} * (s * size), 0.035f * s * size, Fill(hexColor(0xffffff, 0.8f)));
    if (look.grownUp) {
      // The brow's inner end is 0.1s higher than its outer end. Grown-ups get brows here, the baby
      // gets pink cheeks instead.
      Vec2 brow[] = {e + Vec2{side * 0.3f, -0.3f} * s, e + Vec2{side * -0.22f, -0.4f} * s};
      img.line(brow[0], brow[1], s * 0.1f, Fill(shade(look.skinDark, 0.55f)));
    } else {
      img.fillEllipse(c + Vec2{side * 0.68f, 0.3f} * s, Vec2{0.16f, 0.1f} * s, Fill(hexColor(0xff7aa2, 0.55f)));
    }
  }
}

void paintSmile(Image& img, Vec2 c, float s, const DragonLook& look) {
  std::vector<Vec2> smile;
  for (int i = 0; i <= 8; ++i) {
    // t runs from -1 to 1, and the parabola puts the middle of the mouth at 0.68s, lower than its
    // corners at 0.6s, which makes it a smile.
    float t = -1 + i / 4.0f;
    smile.push_back(c + Vec2{t * 0.2f, 0.6f + 0.08f * (1 - t * t)} * s);
  }
  img.polyline(smile, s * 0.055f, Fill(shade(look.skinDark, 0.5f)));
}
}  // namespace

// Values are matched to DragonLook's fields by position: skin, skinDark, belly, horn, hornDark,
// wing, grownUp. Reordering the colour fields there would still compile but swap colours here and
// in dadDragonLook.
DragonLook babyDragonLook() {
  return {hexColor(0x63d6b4), hexColor(0x2f9c88), hexColor(0xfff1c9), hexColor(0xffe08a),
          hexColor(0xe0a23a), hexColor(0xa7b8ff), false};
}

DragonLook dadDragonLook() {
  return {hexColor(0xf08a3c), hexColor(0xb44d1e), hexColor(0xffe2b0), hexColor(0xfff0a8),
          hexColor(0xd99a1a), hexColor(0x9b5de5), true};
}

// The order matters: wings, body and horns are partly hidden by the head, and the eyes and smile
// must land on top of it. The figure reaches about 1.2s to the sides and up and 1.6s down, so
// callers pass an s well below their ball's radius.
void paintDragon(Image& img, Vec2 c, float s, const DragonLook& look) {
  paintWings(img, c, s, look);
  paintBody(img, c, s, look);
  paintHorns(img, c, s, look);
  paintHead(img, c, s, look);
  paintEyes(img, c, s, look);
  paintSmile(img, c, s, look);
}

namespace {

// The baby dragon, still caught: a tear on each cheek and a cold blue glow.
Image sadDragon() {
  // Lengths multiplied by k are written for a 500-pixel canvas, as 320 / 0.64 = 500. The centre,
  // the glow and the dragon's 6-pixel drop are already in final pixels.
  constexpr float k = 0.64f;  // drawn on a 320-pixel canvas
  Image img(320, 320);
  Vec2 c{160, 166};
  img.fillCircle(c, 147, Fill::radial(c, 147, {{0, hexColor(0x9ad8ff, 0.55f)}, {1, hexColor(0x9ad8ff, 0)}}));
  paintDragon(img, c + Vec2{0, 6}, 120 * k, babyDragonLook());
  for (float side : {-1.0f, 1.0f}) {
    Vec2 tear = c + Vec2{side * 60, 25} * k;
    // A four-cornered kite gives the tear its pointed top, and the circle painted over its lower
    // part rounds the bottom.
    Vec2 drop[] = {tear + Vec2{0, -22} * k, tear + Vec2{11, 2} * k, tear + Vec2{0, 14} * k, tear + Vec2{-11, 2} * k};
    img.fillPolygon(drop, Fill(hexColor(0x5cc8ff, 0.9f)));
    img.fillCircle(tear + Vec2{0, 4} * k, 11 * k, Fill(hexColor(0x5cc8ff, 0.9f)));
    img.fillCircle(tear + Vec2{-3, 0} * k, 3.5f * k, Fill(hexColor(0xffffff, 0.8f)));
  }
  // The ball still holding it.
  img.ring(c, 170 * k, 8 * k, Fill(hexColor(0xffffff, 0.45f)));
  img.fillEllipse(c + Vec2{-60, -110} * k, Vec2{50, 22} * k, Fill(hexColor(0xffffff, 0.35f)), -30);
  return img;
}

}  // namespace

// The key carries no size because the picture has only one.
Image drawSadDragon() { return cachedArt("sadDragon", sadDragon); }

}  // namespace bh::content
