/*
 * Paints the pictures panels are built from, and keeps each one through cachedArt. The public
 * functions at the end turn their arguments into a cache key and pass a painter that fills a new
 * Image. Painters stack their fills from back to front (shadow, rim, body, gloss), so the order of
 * their calls is part of the look. Measures are mostly fractions of the image's size, with pixel
 * minimums where thin details would vanish. An argument that changes the pixels has to be in the
 * key, or two different pictures would share one entry.
 */
#include "art/paint/PanelArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/paint/ArtCache.h"

namespace bh::content {

namespace {

// Light, base and dark run from the top to the bottom of a button's face; lip colours the edge it
// stands on and, darkened, the icon's outline.
struct Shades {
  Color light, base, dark, lip;
};

Shades shadesOf(ButtonColour c) {
  switch (c) {
    case ButtonColour::Green: return {hexColor(0xb6f58a), hexColor(0x4cc72e), hexColor(0x23881a), hexColor(0x145510)};
    case ButtonColour::Orange: return {hexColor(0xffd58a), hexColor(0xff9a1f), hexColor(0xd9610a), hexColor(0x8a3605)};
    case ButtonColour::Blue: return {hexColor(0x9fe2ff), hexColor(0x2fa3f2), hexColor(0x1660c4), hexColor(0x0c3778)};
    case ButtonColour::Red: return {hexColor(0xffa0a0), hexColor(0xf0403c), hexColor(0xb71c2a), hexColor(0x6e0d18)};
    case ButtonColour::Purple: return {hexColor(0xe0b8ff), hexColor(0xa158f0), hexColor(0x6a2bc0), hexColor(0x3c1478)};
    case ButtonColour::Yellow: return {hexColor(0xfff3a8), hexColor(0xffd02e), hexColor(0xe09400), hexColor(0x8a5400)};
    case ButtonColour::Grey: return {hexColor(0xd4d4dc), hexColor(0x8e8e9a), hexColor(0x5e5e6a), hexColor(0x34343c)};
  }
  // Reached only by a value outside the enumerators, as each of them returns above. There is no
  // default case, so a compiler can warn when a new colour is left out.
  return {};
}

// Scales the colour channels and leaves alpha alone. Nothing is clamped, so k belongs between 0
// and 1.
Color darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

const Color kGoldLight = hexColor(0xfff0a0);
const Color kGold = hexColor(0xf5bd38);
const Color kGoldDark = hexColor(0xa8600c);
const Color kBodyTop = hexColor(0x6b4fd0);
const Color kBodyBottom = hexColor(0x36247e);
const Color kShadow = hexColor(0x0e0828);
const Color kIconInk = hexColor(0xffffff);

// Start of a cache key: "panelCard", 400, 300 gives "panelCard400x300". The name keeps different
// pictures of one size apart, so each painter needs its own.
std::string sizeKey(const char* name, int w, int h) {
  return std::string(name) + std::to_string(w) + "x" + std::to_string(h);
}

// Signed distance to a rounded box (negative inside), pixels.
float roundedBoxDistance(Vec2 p, Vec2 min, Vec2 max, float r) {
  // Half the box less r on each side: the distance is measured to this smaller core, then r is
  // taken off, which rounds the corners. An r above half the shorter side would turn half
  // negative.
  Vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f - Vec2{r, r};
  Vec2 q{std::abs(p.x - c.x) - half.x, std::abs(p.y - c.y) - half.y};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  // The first term counts outside the core, the second inside it. In a box from 0 to 100 with r
  // 10, the point (50, 5) has q = (-40, 5), so 5 + 0 - 10 = -5: five pixels inside.
  return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Paints an sdf that is only ever inside near a rounded box's edge (a rim, a shadow
// under the frame) over four strips along the edges instead of the whole box: the
// middle, where it is empty, costs nothing. The strips do not overlap.
void paintNearEdge(Image& img, Vec2 min, Vec2 max, float reach, const std::function<float(Vec2)>& sdf,
                   const Fill& fill) {
  // Two pixels more than the reach, but at most half the shorter side, so that opposite strips
  // cannot cross in a small box.
  float t = std::min(reach + 2, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  img.fillSdf(min, {max.x, min.y + t}, sdf, fill);
  img.fillSdf({min.x, max.y - t}, max, sdf, fill);
  // The side strips fit between the top and bottom ones. An overlap would lay a translucent fill
  // twice and show as darker corners.
  img.fillSdf({min.x, min.y + t}, {min.x + t, max.y - t}, sdf, fill);
  img.fillSdf({max.x - t, min.y + t}, {max.x, max.y - t}, sdf, fill);
}

// A band just inside a rounded box's edge, darkest at the edge: light seems to fall
// from above the frame onto the body.
void innerShadow(Image& img, Vec2 min, Vec2 max, float r, float depth, float alpha) {
  // Four bands of growing depth all start at the edge: the outermost quarter gets four coats and
  // the innermost one, which makes a stepped fade.
  for (int i = 0; i < 4; ++i) {
    float reach = depth * (i + 1) / 4.0f;
    // The strips are wider by r to hold the band where it bends round the corners.
    paintNearEdge(img, min, max, reach + r,
                  [&](Vec2 p) {
                    float d = roundedBoxDistance(p, min, max, r);
                    // Inside the box and no deeper than reach. With reach 8, d = -5 gives max(-5,
                    // -3) = -3 and is painted; d = -10 gives max(-10, 2) = 2 and is not.
                    return std::max(d, -d - reach);
                  },
                  Fill(kShadow.withAlpha(alpha * 0.3f)));
  }
  // Deeper under the top edge.
  float deep = depth * 2.5f;
  // The rectangle limits the fill to the top, while the distance still cuts it to the rounded
  // corners. The gradient ends at zero alpha, so its lower end shows no line.
  img.fillSdf(min, {max.x, min.y + deep}, [&](Vec2 p) { return roundedBoxDistance(p, min, max, r); },
              Fill::linear({0, min.y}, {0, min.y + deep}, {{0, kShadow.withAlpha(alpha)}, {1, kShadow.withAlpha(0)}}));
}

// Two translucent layers, the second wider, soften the edge. With drop 10 they grow by 3 and 9, so
// the shadow reaches 4.5 pixels past each side and 12.7 below the box; the caller must leave that
// much margin.
void dropShadow(Image& img, Vec2 min, Vec2 max, float r, float drop) {
  for (int i = 0; i < 2; ++i) {
    float grow = drop * (0.3f + 0.6f * i);
    img.fillRoundedRect(min + Vec2{-grow * 0.5f, drop}, max + Vec2{grow * 0.5f, drop + grow * 0.3f}, r + grow,
                        Fill(kShadow.withAlpha(0.22f)));
  }
}

// White that fades to nothing at half the height, so the highlight has no visible lower border.
void gloss(Image& img, Vec2 min, Vec2 max, float r, float alpha) {
  float h = max.y - min.y;
  img.fillRoundedRect(min, {max.x, min.y + h * 0.5f}, r,
                      Fill::linear({0, min.y}, {0, min.y + h * 0.5f},
                                   {{0, hexColor(0xffffff, alpha)}, {1, hexColor(0xffffff, 0)}}));
}

Image panelCard(int w, int h) {
  Image img(w, h);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  float unit = std::min(fw, fh);
  float drop = std::max(4.0f, unit * 0.03f), r = unit * 0.1f, frame = std::max(6.0f, unit * 0.04f);
  // The margins hold the drop shadow: drop at each side and twice that below. For 400 × 300, drop
  // is 9, r 30 and frame 12, so the card spans (9, 4.5) to (391, 282).
  Vec2 min{drop, drop * 0.5f}, max{fw - drop, fh - drop * 2};
  dropShadow(img, min, max, r, drop);
  img.fillRoundedRect(min, max, r,
                      Fill::linear(min, {min.x, max.y}, {{0, kGoldLight}, {0.3f, kGold}, {1, kGoldDark}}));
  // Bevel: a lit rim on top, a dark one below.
  paintNearEdge(img, min, max, r + 4, [&](Vec2 p) { return std::abs(roundedBoxDistance(p, min, max, r) + 1.5f) - 1.2f; },
              Fill::linear(min, {min.x, max.y}, {{0, hexColor(0xffffff, 0.8f)}, {0.5f, hexColor(0xffffff, 0.1f)},
                                                  {1, hexColor(0x5a2a00, 0.6f)}}));
  // The body's radius is the outer one less the frame, which keeps the frame equally wide round
  // the corners: 30 - 12 = 18 in a 400 × 300 card.
  Vec2 bodyMin = min + Vec2{frame, frame}, bodyMax = max - Vec2{frame, frame};
  float bodyR = std::max(r - frame, 4.0f);
  img.fillRoundedRect(bodyMin - Vec2{1.5f, 1.5f}, bodyMax + Vec2{1.5f, 1.5f}, bodyR + 1.5f, Fill(kGoldDark));
  img.fillRoundedRect(bodyMin, bodyMax, bodyR, Fill::linear(bodyMin, {bodyMin.x, bodyMax.y}, {{0, kBodyTop}, {1, kBodyBottom}}));
  // Shadow and gloss are translucent and go on after the body, which would otherwise cover them.
  innerShadow(img, bodyMin, bodyMax, bodyR, frame * 1.2f, 0.55f);
  gloss(img, bodyMin + Vec2{frame, frame}, bodyMax - Vec2{frame, frame}, bodyR, 0.07f);
  // Rivets in the frame's corners.
  float inset = frame * 0.5f + r * 0.3f;
  // The 0.3 r in inset moves the rivets past what the rounded corner cuts away, about 0.29 r on
  // each axis, so they sit on the gold.
  for (Vec2 at : {Vec2{min.x + inset, min.y + inset}, Vec2{max.x - inset, min.y + inset},
                  Vec2{min.x + inset, max.y - inset}, Vec2{max.x - inset, max.y - inset}}) {
    img.fillCircle(at, frame * 0.32f, Fill::radial(at - Vec2{1, 1}, frame * 0.4f, {{0, kGoldLight}, {1, kGoldDark}}));
  }
  return img;
}

Image innerCard(int w, int h) {
  Image img(w, h);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  float r = std::min(fw, fh) * 0.14f, drop = 3;
  // The shadow is the card's own shape moved down by drop, so the card ends drop + 1 pixels above
  // the image's edge and the shadow 1 pixel above it.
  Vec2 min{1, 1}, max{fw - 1, fh - drop - 1};
  img.fillRoundedRect(min + Vec2{0, drop}, max + Vec2{0, drop}, r, Fill(kShadow.withAlpha(0.45f)));
  img.fillRoundedRect(min, max, r, Fill(hexColor(0xd9cfff)));
  img.fillRoundedRect(min + Vec2{2.5f, 2.5f}, max - Vec2{2.5f, 2.5f}, r - 2.5f,
                      Fill::linear(min, {min.x, max.y}, {{0, hexColor(0x9b86f0)}, {1, hexColor(0x6a52cc)}}));
  gloss(img, min + Vec2{4, 4}, max - Vec2{4, 4}, r - 4, 0.22f);
  return img;
}

Image inset(int w, int h) {
  Image img(w, h);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  float r = fh * 0.5f;
  Vec2 min{1, 1}, max{fw - 1, fh - 1};
  img.fillRoundedRect(min, max, r, Fill(hexColor(0xffffff, 0.35f)));
  // Ends 1.5 pixels higher than the pale shape beneath, which leaves a thin light line along the
  // bottom edge, as if the slot were cut in.
  img.fillRoundedRect(min, max - Vec2{0, 1.5f}, r, Fill::linear(min, {min.x, max.y}, {{0, hexColor(0x120a32)}, {1, hexColor(0x2c1f66)}}));
  innerShadow(img, min, max - Vec2{0, 1.5f}, r, fh * 0.12f, 0.6f);
  return img;
}

// Shared by the painter and ribbonBandLift, so a title placed by the lift stays on the band if the
// share changes.
float ribbonBand(int h) { return static_cast<float>(h) * 0.72f; }

Image ribbon(int w, int h) {
  Image img(w, h);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  float band = ribbonBand(h), tail = fw * 0.13f, drop = fh - band;
  const Color red = hexColor(0xf04a55), redDark = hexColor(0xa31d33), redDeep = hexColor(0x6b0f22);
  // Tails: behind the band, lower, with a notch cut into their ends.
  for (int side = 0; side < 2; ++side) {
    // Side 0 is the left tail, side 1 its mirror image. Inner lies 0.6 tail beyond the band's end,
    // so the band, painted later, hides the join. At width 500, tail is 65 and the left tail runs
    // from 0 to 104.
    float outer = side == 0 ? 0.0f : fw, inner = side == 0 ? tail * 1.6f : fw - tail * 1.6f;
    float notch = side == 0 ? tail * 0.45f : fw - tail * 0.45f;
    std::vector<Vec2> pts{{inner, drop}, {outer, drop}, {notch, drop + band * 0.5f}, {outer, fh}, {inner, fh}};
    img.fillPolygon(pts, Fill::linear({0, drop}, {0, fh}, {{0, redDark}, {1, redDeep}}));
    // The fold where the tail goes behind the band.
    float fold = side == 0 ? tail : fw - tail;
    // As fh - drop equals band, the crease's highest corner touches the band's lower edge and the
    // triangle stays visible below it.
    std::vector<Vec2> crease{{fold, fh - drop * 0.1f}, {inner, fh}, {inner, fh - drop}};
    img.fillPolygon(crease, Fill(hexColor(0x3a0512, 0.85f)));
  }
  Vec2 min{tail, 0}, max{fw - tail, band};
  img.fillRoundedRect(min + Vec2{0, 3}, max + Vec2{0, 3}, 6, Fill(kShadow.withAlpha(0.4f)));
  img.fillRoundedRect(min, max, 6, Fill::linear(min, {min.x, max.y}, {{0, hexColor(0xff8a8a)}, {0.35f, red}, {1, redDark}}));
  for (float y : {band * 0.12f, band * 0.88f})
    img.line({tail + 6, y}, {fw - tail - 6, y}, std::max(1.5f, band * 0.04f), Fill(hexColor(0xffd45a, 0.9f)));
  gloss(img, min + Vec2{4, 2}, max - Vec2{4, 2}, 4, 0.25f);
  return img;
}

// The button's face sits on its lip; pressed, it sinks onto it.
Image pillButton(ButtonColour colour, int w, int h, bool pressed) {
  Image img(w, h);
  Shades s = shadesOf(colour);
  // Pressing darkens the face but not the lip, which does not move.
  if (pressed) s = {darker(s.light, 0.85f), darker(s.base, 0.85f), darker(s.dark, 0.85f), s.lip};
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  float lip = fh * 0.1f, r = (fh - lip) * 0.5f;
  // At height 100 the lip is 10 and sink 8. The face ends at 88 at rest and at 96 pressed, over a
  // lip that ends at 98, so 2 of its 10 visible pixels remain.
  float sink = pressed ? lip * 0.8f : 0;
  img.fillRoundedRect({1, lip + 1}, {fw - 1, fh - 1}, r, Fill(kShadow.withAlpha(0.35f)));
  img.fillRoundedRect({1, lip * 0.6f}, {fw - 1, fh - 2}, r, Fill(s.lip));
  Vec2 min{1, 1 + sink}, max{fw - 1, fh - lip - 2 + sink};
  img.fillRoundedRect(min, max, r, Fill(darker(s.dark, 0.8f)));
  Vec2 faceMin = min + Vec2{3, 3}, faceMax = max - Vec2{3, 3};
  img.fillRoundedRect(faceMin, faceMax, r - 3, Fill::linear(faceMin, {faceMin.x, faceMax.y}, {{0, s.light}, {0.5f, s.base}, {1, s.dark}}));
  float gh = (faceMax.y - faceMin.y) * 0.42f;
  // Drawn in by 0.35 r at each end to keep the highlight within the face's round ends.
  img.fillRoundedRect(faceMin + Vec2{r * 0.35f, 2}, {faceMax.x - r * 0.35f, faceMin.y + gh}, gh * 0.5f,
                      Fill::linear(faceMin, {faceMin.x, faceMin.y + gh}, {{0, hexColor(0xffffff, 0.7f)}, {1, hexColor(0xffffff, 0.1f)}}));
  return img;
}

// ---------------------------------------------------------------- icons

// Icons are drawn twice: a wide dark pass for the outline, then the white one; grow is
// how much wider the outline pass is.
struct Pen {
  // Held by reference: a Pen must not outlive the image it draws on.
  Image& img;
  Vec2 c;
  float s;  // half the icon's size, pixels
  float grow;
  Fill fill;

  // Icon points are in units of s about the centre, y pointing down, so one drawing serves every
  // button size.
  Vec2 at(Vec2 u) const { return c + u * s; }
  std::vector<Vec2> pts(std::initializer_list<Vec2> unit) const {
    std::vector<Vec2> out;
    for (Vec2 u : unit) out.push_back(at(u));
    return out;
  }
  // Width scales with the icon while grow is already in pixels. It is added across the full width,
  // so the outline shows grow / 2 on each side; shape and disc keep to the same measure.
  void stroke(std::initializer_list<Vec2> unit, float width) const { img.polyline(pts(unit), width * s + grow, fill); }
  void shape(std::initializer_list<Vec2> unit) const {
    std::vector<Vec2> p = pts(unit);
    img.fillPolygon(p, fill);
    // A filled polygon has no width to enlarge, so the outline pass also strokes its border.
    // Repeating the first point closes the loop; unit must therefore not be empty.
    if (grow > 0) {
      p.push_back(p.front());
      img.polyline(p, grow, fill);
    }
  }
  void disc(Vec2 u, float r) const { img.fillCircle(at(u), r * s + grow * 0.5f, fill); }
  // Angles are in degrees and turn clockwise, as y points down: 180 to 360 runs over the top. The
  // curve is 24 straight pieces, 15 degrees each for a full circle.
  void arc(Vec2 u, float r, float from, float to, float width) const {
    std::vector<Vec2> p;
    for (int i = 0; i <= 24; ++i) {
      float a = (from + (to - from) * i / 24.0f) * kDeg2Rad;
      p.push_back(at(u + Vec2{std::cos(a), std::sin(a)} * r));
    }
    img.polyline(p, width * s + grow, fill);
  }
};

void paintGear(const Pen& pen) {
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    Vec2 d{std::cos(a), std::sin(a)}, side{-d.y, d.x};
    // Each tooth narrows from 0.16 to 0.12 on either side of its axis. It starts at 0.5, inside
    // the ring, which covers 0.27 to 0.57, so no gap shows.
    pen.shape({d * 0.5f + side * 0.16f, d * 0.82f + side * 0.12f, d * 0.82f - side * 0.12f, d * 0.5f - side * 0.16f});
  }
  pen.arc({0, 0}, 0.42f, 0, 360, 0.3f);
}

// Runs once for each pass, so the geometry must depend on the pen alone for outline and icon to
// line up.
void paintIcon(const Pen& pen, PanelIcon icon) {
  switch (icon) {
    case PanelIcon::Close:
      pen.stroke({{-0.5f, -0.5f}, {0.5f, 0.5f}}, 0.3f);
      pen.stroke({{0.5f, -0.5f}, {-0.5f, 0.5f}}, 0.3f);
      break;
    case PanelIcon::Settings: paintGear(pen); break;
    case PanelIcon::Shop:
      pen.arc({0, -0.3f}, 0.3f, 180, 360, 0.14f);
      pen.shape({{-0.62f, -0.22f}, {0.62f, -0.22f}, {0.5f, 0.72f}, {-0.5f, 0.72f}});
      break;
    case PanelIcon::Home:
      pen.shape({{0, -0.78f}, {0.8f, 0}, {0.55f, 0}, {0.55f, 0.7f}, {0.15f, 0.7f}, {0.15f, 0.3f},
                 {-0.15f, 0.3f}, {-0.15f, 0.7f}, {-0.55f, 0.7f}, {-0.55f, 0}, {-0.8f, 0}});
      break;
    case PanelIcon::Replay:
      // Sweeps from the upper right round the bottom to the upper left, leaving 80 degrees open at
      // the top. The arrowhead covers the starting end.
      pen.arc({0, 0.05f}, 0.55f, -60, 220, 0.26f);
      pen.shape({{0.05f, -0.88f}, {0.55f, -0.48f}, {0.02f, -0.18f}});
      break;
    case PanelIcon::Next:
      pen.stroke({{-0.6f, 0}, {0.3f, 0}}, 0.3f);
      pen.shape({{0.1f, -0.55f}, {0.7f, 0}, {0.1f, 0.55f}});
      break;
    case PanelIcon::Play: pen.shape({{-0.38f, -0.62f}, {0.62f, 0}, {-0.38f, 0.62f}}); break;
    case PanelIcon::Music:
      pen.disc({-0.38f, 0.52f}, 0.22f);
      pen.disc({0.42f, 0.36f}, 0.22f);
      pen.stroke({{-0.2f, 0.52f}, {-0.2f, -0.52f}}, 0.12f);
      pen.stroke({{0.6f, 0.36f}, {0.6f, -0.68f}}, 0.12f);
      // The beam spans -0.26 to 0.66, exactly the outer edges of the two stems, each 0.06 to a
      // side of its line.
      pen.shape({{-0.26f, -0.46f}, {0.66f, -0.74f}, {0.66f, -0.5f}, {-0.26f, -0.22f}});
      break;
    case PanelIcon::Effects:
      pen.shape({{-0.75f, -0.22f}, {-0.45f, -0.22f}, {-0.05f, -0.6f}, {-0.05f, 0.6f}, {-0.45f, 0.22f}, {-0.75f, 0.22f}});
      pen.arc({-0.05f, 0}, 0.35f, -45, 45, 0.12f);
      pen.arc({-0.05f, 0}, 0.65f, -45, 45, 0.12f);
      break;
    case PanelIcon::Tick: pen.stroke({{-0.55f, 0.02f}, {-0.15f, 0.45f}, {0.6f, -0.45f}}, 0.32f); break;
  }
}

// The button with its icon, or (showIcon false) its empty face.
Image roundButton(PanelIcon icon, ButtonColour colour, int px, bool pressed, bool off, bool showIcon = true) {
  Image img(px, px);
  Shades s = shadesOf(colour);
  if (pressed) s = {darker(s.light, 0.85f), darker(s.base, 0.85f), darker(s.dark, 0.85f), s.lip};
  float f = static_cast<float>(px);
  // At 100 pixels the lip is 7 and r 45. The lip's circle then ends at 98.5, and a pressed face
  // moves down 5.6 without leaving the image.
  float lip = f * 0.07f, r = (f - lip) * 0.5f - 1.5f;
  Vec2 c{f * 0.5f, r + 1.5f + (pressed ? lip * 0.8f : 0)};
  img.fillCircle({f * 0.5f, r + 1.5f + lip}, r, Fill(s.lip));
  img.fillCircle(c, r, Fill(darker(s.dark, 0.75f)));
  img.fillCircle(c, r - 3, Fill::linear(c - Vec2{0, r}, c + Vec2{0, r}, {{0, s.light}, {0.5f, s.base}, {1, s.dark}}));
  img.fillEllipse(c - Vec2{0, r * 0.45f}, {r * 0.62f, r * 0.36f},
                  Fill::linear(c - Vec2{0, r * 0.8f}, c - Vec2{0, r * 0.1f}, {{0, hexColor(0xffffff, 0.65f)}, {1, hexColor(0xffffff, 0.05f)}}));
  float iconHalf = r * 0.55f;
  Color outline = darker(s.lip, 0.8f).withAlpha(0.9f);
  if (showIcon) {
    // The outline has to come first, since the white pass covers its middle and leaves only the
    // border.
    paintIcon(Pen{img, c, iconHalf, std::max(3.0f, f * 0.05f), Fill(outline)}, icon);
    paintIcon(Pen{img, c, iconHalf, 0, Fill(kIconInk)}, icon);
  }
  // Last, so the slash crosses the icon. The white line is wider than the red one and leaves an
  // edge of 2.5% of the size on either side, which keeps the slash readable on a red face.
  if (off) {
    Vec2 a = c + Vec2{-0.7f, -0.7f} * r * 0.75f, b = c + Vec2{0.7f, 0.7f} * r * 0.75f;
    img.line(a, b, f * 0.13f, Fill(hexColor(0xffffff)));
    img.line(a, b, f * 0.08f, Fill(hexColor(0xe0202a)));
  }
  return img;
}

Image backdrop() {
  Image img(8, 8);
  // One flat colour, so stretching these few pixels loses nothing; 28% of what lies behind shows
  // through.
  img.clear(hexColor(0x0b0820, 0.72f));
  return img;
}

Image rays(int px) {
  Image img(px, px);
  float f = static_cast<float>(px);
  Vec2 c{f * 0.5f, f * 0.5f};
  Fill light = Fill::radial(c, f * 0.5f, {{0, hexColor(0xfff6c8, 0.75f)}, {0.6f, hexColor(0xffe27a, 0.25f)}, {1, hexColor(0xffe27a, 0)}});
  for (int i = 0; i < 12; ++i) {
    // Twelve rays stand 30 degrees apart; w is half a ray, 9 degrees, so 18 degrees of light
    // alternate with 12 of gap. The gradient is clear at the tips, which hides their straight
    // ends.
    float a = i * kPi / 6, w = kPi / 20;
    std::vector<Vec2> pts{c, c + Vec2{std::cos(a - w), std::sin(a - w)} * f * 0.5f,
                          c + Vec2{std::cos(a + w), std::sin(a + w)} * f * 0.5f};
    img.fillPolygon(pts, light);
  }
  // A glow over the middle softens the point where all the rays meet.
  img.fillCircle(c, f * 0.28f, Fill::radial(c, f * 0.28f, {{0, hexColor(0xffffff, 0.55f)}, {1, hexColor(0xfff6c8, 0)}}));
  return img;
}

}  // namespace

Image drawPanelCard(int w, int h) { return cachedArt(sizeKey("panelCard", w, h), [&] { return panelCard(w, h); }); }
Image drawInnerCard(int w, int h) { return cachedArt(sizeKey("panelInner", w, h), [&] { return innerCard(w, h); }); }
Image drawInset(int w, int h) { return cachedArt(sizeKey("panelInset", w, h), [&] { return inset(w, h); }); }
Image drawRibbon(int w, int h) { return cachedArt(sizeKey("panelRibbon", w, h), [&] { return ribbon(w, h); }); }

// With h 100 the band is 72 high and its middle lies at 36, so the lift is 50 - 36 = 14.
float ribbonBandLift(int h) { return static_cast<float>(h) * 0.5f - ribbonBand(h) * 0.5f; }

Image drawPillButton(ButtonColour colour, int w, int h, bool pressed) {
  // The colour follows the height with no separator, which is unambiguous only while its number
  // has one digit: with a colour 10, height 6 would read the same as height 61 with colour 0.
  std::string key = sizeKey("panelPill", w, h) + std::to_string(static_cast<int>(colour)) + (pressed ? "p" : "");
  return cachedArt(key, [&] { return pillButton(colour, w, h, pressed); });
}

// On, it shares the round button's cache entry. Off, the face is grey whatever the colour, so
// colour stays out of the key. Music then gets its icon and the slash; Tick gets neither, just the
// empty face.
Image drawSwitch(PanelIcon icon, ButtonColour colour, int px, bool on) {
  if (on) return drawRoundButton(icon, colour, px);
  bool tick = icon == PanelIcon::Tick;
  std::string key = sizeKey("panelSwitchOff", px, px) + std::to_string(static_cast<int>(icon));
  return cachedArt(key, [&] { return roundButton(icon, ButtonColour::Grey, px, false, !tick, !tick); });
}

Image drawRoundButton(PanelIcon icon, ButtonColour colour, int px, bool pressed, bool off) {
  // The "c" parts the icon's number from the colour's: Music in Blue, pressed, at 64 pixels gives
  // "panelRound64x647c2p".
  std::string key = sizeKey("panelRound", px, px) + std::to_string(static_cast<int>(icon)) + "c" +
                    std::to_string(static_cast<int>(colour)) + (pressed ? "p" : "") + (off ? "o" : "");
  return cachedArt(key, [&] { return roundButton(icon, colour, px, pressed, off); });
}

Image drawBackdrop() { return cachedArt("panelBackdrop", backdrop); }
Image drawRays(int px) { return cachedArt(sizeKey("panelRays", px, px), [&] { return rays(px); }); }

}  // namespace bh::content
