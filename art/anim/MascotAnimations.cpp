/*
 * Draws the mascot dragon in a fixed set of poses and turns them into sprites and clips. A pose is
 * a row of kFigures; drawFigure paints it back to front from ellipses, polygons and strokes,
 * placing the parts by the Body for standing or sitting. The timing is not in code: mascotClips
 * parses a text of keys once, and clip looks each animation up there by name. A pose's index ties
 * it all together, so Frame, kFigures and kPoseNames must keep the same order. Canvas coordinates
 * are pixels with y pointing down.
 */
#include "art/anim/MascotAnimations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "art/ArtData.h"
#include "art/anim/ClipText.h"
#include "art/anim/KeyedClip.h"
#include "art/paint/ArtCache.h"
#include "art/paint/DragonArt.h"
#include "platform/render/Renderer.h"

namespace bh::content {

namespace {

// ---------------------------------------------------------------- the drawings

constexpr int kCanvas = 256;
// Where the feet touch the ground, as a fraction of the canvas from its bottom.
constexpr float kFeetFromBottom = 12.0f / kCanvas;

// A value added to one of these lists also needs its case in the code that paints it: paintEye,
// paintMouth, handsOf or drawFigure.
enum class Eyes { Open, Closed, Happy, Wink, Squeeze, Wide, Worried, Sleepy, Glance };
enum class Mouth { Smile, Grin, Yell, Pursed, Yawn, Wobble, Hmm, Sleep };
enum class Arms { Down, Belly, WaveIn, WaveOut, Cheer, Pump, Scratch, CoverYawn, Sign, Back, Lap, Startled };
enum class Prop { None, Flame, Sparkles, Question, Sign10, Sign5, ZzzLow, ZzzHigh };

// The defaults are the plain standing pose, so a row of kFigures lists its fields in this order
// and stops after the last one that differs.
struct Figure {
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  Arms arms = Arms::Down;
  Prop prop = Prop::None;
  bool seated = false;
  bool cheeks = false;  // puffed, holding a breath
  bool sweat = false;
};

// Frame indices, in the order of kFigures.
enum Frame {
  kStand, kBlink, kSmile, kWaveIn, kWaveOut, kInhale, kBlast, kCheer, kCool, kScratch, kYawn,
  kSign10, kSign5, kSeated, kDozeLow, kDozeHigh, kWoken, kFrames
};
// drawMascotFigure clamps its index with the header's count, so the two counts have to agree for
// each index to hit a real row.
static_assert(kFrames == kMascotFigures);

// Rows are matched to Frame by position only. A missing row would still compile and leave the last
// entry as the default standing figure, so add a pose at the same place here, in Frame and in
// kPoseNames.
const Figure kFigures[kFrames] = {
    {},
    {Eyes::Closed},
    {Eyes::Happy, Mouth::Grin, Arms::Belly},
    {Eyes::Open, Mouth::Grin, Arms::WaveIn},
    {Eyes::Happy, Mouth::Grin, Arms::WaveOut},
    {Eyes::Squeeze, Mouth::Pursed, Arms::Back, Prop::None, false, true},
    {Eyes::Squeeze, Mouth::Yell, Arms::Back, Prop::Flame},
    {Eyes::Happy, Mouth::Yell, Arms::Cheer, Prop::Sparkles},
    {Eyes::Wink, Mouth::Grin, Arms::Pump, Prop::Sparkles},
    {Eyes::Glance, Mouth::Hmm, Arms::Scratch, Prop::Question},
    {Eyes::Closed, Mouth::Yawn, Arms::CoverYawn},
    {Eyes::Worried, Mouth::Wobble, Arms::Sign, Prop::Sign10},
    {Eyes::Wide, Mouth::Yell, Arms::Sign, Prop::Sign5, false, false, true},
    {Eyes::Sleepy, Mouth::Smile, Arms::Lap, Prop::None, true},
    {Eyes::Closed, Mouth::Sleep, Arms::Lap, Prop::ZzzLow, true},
    {Eyes::Closed, Mouth::Sleep, Arms::Lap, Prop::ZzzHigh, true},
    {Eyes::Wide, Mouth::Pursed, Arms::Startled, Prop::None, true},
};

// Multiplies the colour channels by k and the alpha by a, so k below 1 darkens and a below 1 makes
// the colour more see-through.
Color shade(Color c, float k, float a = 1) { return {c.r * k, c.g * k, c.b * k, c.a * a}; }
Color lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// Where the parts sit: the seated dragon is lower and wider.
struct Body {
  Vec2 head;
  float s;  // head radius
  Vec2 belly, bellyRadii;
  Vec2 shoulder[2];
};

// Seated, the head drops 18 pixels and the belly 16, and the belly goes from 44 by 42 to 50 by 36.
// The head radius stays at 44, so the face keeps its size. shoulder[0] is the left one on screen.
Body bodyOf(bool seated) {
  if (seated) return {{128, 130}, 44, {128, 202}, {50, 36}, {{90, 186}, {166, 186}}};
  return {{128, 112}, 44, {128, 186}, {44, 42}, {{92, 166}, {164, 166}}};
}

// Returns n + 1 points with both ends included; n must be at least 1, since it divides the step.
std::vector<Vec2> quadratic(Vec2 a, Vec2 control, Vec2 b, int n) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / n, u = 1 - t;
    pts.push_back(a * (u * u) + control * (2 * u * t) + b * (t * t));
  }
  return pts;
}

// With y down, growing angles run clockwise on screen: 90 is the lowest point and 270 the highest.
// So 10 to 170 sags like a smile, and 195 to 345 arches upwards. Returns n + 1 points, both ends
// included.
std::vector<Vec2> arc(Vec2 c, Vec2 radii, float fromDeg, float toDeg, int n = 16) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= n; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * i / n) * kDeg2Rad;
    pts.push_back(c + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
  }
  return pts;
}

// A stroke with a darker rim, as the game's lettering and digits are drawn.
void rimmed(Image& img, std::span<const Vec2> pts, float width, Color fill, Color rim) {
  // The rim goes down first and is 5 wider, so 2.5 pixels of it show on each side of the fill.
  img.polyline(pts, width + 5, Fill(rim));
  img.polyline(pts, width, Fill(fill));
}

// Eight corners 45 degrees apart, alternating between r and 0.24 r, give a star with four points
// along the axes.
void paintTwinkle(Image& img, Vec2 c, float r, Color colour) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4, d = i % 2 ? r * 0.24f : r;
    pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * d);
  }
  img.fillPolygon(pts, Fill(colour));
}

void paintShadow(Image& img, const Figure& f) {
  // Its centre at y 245 lies just below the ground line that kFeetFromBottom sets, 256 - 12 = 244.
  img.fillEllipse({128, 245}, {f.seated ? 78.0f : 62.0f, 8}, Fill(hexColor(0x000000, 0.28f)));
}

void paintTail(Image& img, const Figure& f, const DragonLook& look) {
  std::vector<Vec2> tail = f.seated ? quadratic({150, 226}, {236, 248}, {230, 200}, 14)
                                    : quadratic({148, 212}, {222, 240}, {214, 178}, 14);
  // The tail is a chain of circles shrinking from radius 15 at the body to 6 at the tip. The whole
  // dark rim is laid before any skin; in a single loop, each circle's rim would cut across the one
  // before it.
  for (size_t i = 0; i < tail.size(); ++i) {
    float r = 15 - 9.0f * i / (tail.size() - 1);
    img.fillCircle(tail[i], r + 1.5f, Fill(shade(look.skinDark, 0.8f)));
  }
  for (size_t i = 0; i < tail.size(); ++i) {
    float r = 15 - 9.0f * i / (tail.size() - 1);
    // The half nearer the body takes the darker skin colour: 7 of the 15 circles.
    img.fillCircle(tail[i], r, Fill(i < tail.size() / 2 ? look.skinDark : look.skin));
  }
  Vec2 tip = tail.back(), dir = tip - tail[tail.size() - 2];
  // Scales the direction of the last tail step to length 1, so that the spade's size below is in
  // pixels however the curve is spaced.
  dir = dir * (1 / std::sqrt(dir.x * dir.x + dir.y * dir.y));
  Vec2 side{-dir.y, dir.x};
  // The base is 22 wide and the point reaches 18 beyond the tail's end; the fourth corner, 3
  // forward, notches the base.
  std::vector<Vec2> spade{tip - side * 11, tip + dir * 18, tip + side * 11, tip + dir * 3};
  img.fillPolygon(spade, Fill::linear(tip, tip + dir * 18, {{0, look.hornDark}, {1, look.horn}}));
}

void paintWings(Image& img, const Body& b, const DragonLook& look) {
  Vec2 root{b.belly.x, b.belly.y - b.bellyRadii.y * 0.55f};
  for (float side : {-1.0f, 1.0f}) {
    // Mirrors x by side, so one list of corners serves both wings. The first corner lies within
    // the belly's outline, and the torso painted later hides that joint.
    auto at = [&](float x, float y) { return root + Vec2{x * side, y}; };
    std::vector<Vec2> wing{at(18, 4), at(52, -42), at(66, -16), at(56, -10), at(60, 6), at(46, 4), at(40, 20)};
    img.fillPolygon(wing, Fill::linear(at(60, -40), at(20, 10), {{0, look.wing}, {1, shade(look.wing, 0.72f)}}));
    img.polyline(wing, 3, Fill(shade(look.wing, 0.5f, 0.85f)));
    img.line(at(20, 2), at(56, -10), 2.5f, Fill(shade(look.wing, 0.5f, 0.6f)));
  }
}

void paintFeet(Image& img, const Figure& f, const DragonLook& look) {
  for (float x : {-1.0f, 1.0f}) {
    if (f.seated) {
      // Legs stretched out front: the soles face the player.
      Vec2 c{128 + x * 34, 230};
      img.fillEllipse(c, {21, 15}, Fill::radial(c + Vec2{0, -6}, 24, {{0, look.skin}, {1, look.skinDark}}));
      img.fillEllipse(c + Vec2{0, 3}, {12, 9}, Fill(look.belly));
      // The outer toes sit 2 pixels lower than the middle one, which makes a slight arc.
      for (float t : {-1.0f, 0.0f, 1.0f}) img.fillCircle(c + Vec2{t * 9, -8 + std::abs(t) * 2}, 3.8f, Fill(look.belly));
    } else {
      Vec2 c{128 + x * 24, 232};
      img.fillEllipse(c, {19, 11}, Fill::radial(c + Vec2{0, -5}, 22, {{0, look.skin}, {1, look.skinDark}}));
      for (float t : {-1.0f, 0.0f, 1.0f}) img.fillCircle(c + Vec2{t * 8, 7}, 3.2f, Fill(look.belly));
    }
  }
}

void paintTorso(Image& img, const Body& b, const DragonLook& look) {
  img.fillEllipse(b.belly, b.bellyRadii,
                  Fill::radial(b.belly + Vec2{-14, -16}, b.bellyRadii.x * 1.5f, {{0, lighter(look.skin, 0.12f)}, {0.6f, look.skin}, {1, look.skinDark}}));
  Vec2 c = b.belly + Vec2{0, 5};
  Vec2 r{b.bellyRadii.x * 0.6f, b.bellyRadii.y * 0.74f};
  img.fillEllipse(c, r, Fill::radial(c + Vec2{-6, -8}, r.y * 1.3f, {{0, lighter(look.belly, 0.4f)}, {1, look.belly}}));
  for (float y : {-0.35f, 0.1f, 0.55f}) {
    // sqrt(1 - y * y) is the belly patch's half width at that height, and 0.8 keeps the crease
    // short of the edge. At y = 0.55 that gives about 0.67 of r.x. y must stay between -1 and 1.
    float half = r.x * std::sqrt(1 - y * y) * 0.8f;
    Vec2 mid = c + Vec2{0, y * r.y};
    img.polyline(quadratic(mid - Vec2{half, 0}, mid + Vec2{0, 4}, mid + Vec2{half, 0}, 8), 2,
                 Fill(shade(look.horn, 0.85f, 0.55f)));
  }
}

// Hand positions, left then right as seen on screen.
std::pair<Vec2, Vec2> handsOf(Arms arms, const Body& b) {
  // These are fixed canvas positions apart from Lap, which follows the belly's height. A pose that
  // combines other arms with sitting therefore needs its hands checked against the lower
  // shoulders. Sign puts the right hand at x 200, on the pole that paintSign draws.
  switch (arms) {
    case Arms::Down: return {{82, 198}, {174, 198}};
    case Arms::Belly: return {{108, 194}, {148, 194}};
    case Arms::WaveIn: return {{82, 198}, {192, 118}};
    case Arms::WaveOut: return {{82, 198}, {210, 136}};
    case Arms::Cheer: return {{58, 112}, {198, 112}};
    case Arms::Pump: return {{108, 196}, {192, 108}};
    case Arms::Scratch: return {{82, 198}, {170, 74}};
    case Arms::CoverYawn: return {{82, 198}, {146, 148}};
    case Arms::Sign: return {{96, 146}, {200, 112}};
    case Arms::Back: return {{74, 190}, {182, 190}};
    case Arms::Lap: return {{106, b.belly.y + 18}, {150, b.belly.y + 18}};
    case Arms::Startled: return {{64, 150}, {192, 150}};
  }
  // Reached only by a value that is none of the named arms.
  return {};
}

void paintArm(Image& img, Vec2 shoulder, Vec2 hand, const DragonLook& look, bool fist) {
  Vec2 d = hand - shoulder;
  // Pushes the elbow off the middle of the arm by 12% of its length, at right angles to it. The
  // sign flips at the canvas's middle, x 128, so left and right arms bend as mirror images. The
  // arm has no set length and simply reaches from shoulder to hand.
  Vec2 elbow = shoulder + d * 0.5f + Vec2{d.y, -d.x} * (shoulder.x < 128 ? 0.12f : -0.12f);
  std::vector<Vec2> arm{shoulder, elbow, hand};
  rimmed(img, arm, 14, look.skin, shade(look.skinDark, 0.8f));
  img.fillCircle(hand, fist ? 11.0f : 10.0f, Fill(shade(look.skinDark, 0.8f)));
  img.fillCircle(hand, fist ? 8.5f : 7.5f, Fill::radial(hand + Vec2{-3, -3}, 11, {{0, lighter(look.skin, 0.3f)}, {1, look.skin}}));
  if (fist) img.line(hand + Vec2{-4, -1}, hand + Vec2{4, -1}, 1.5f, Fill(shade(look.skinDark, 0.7f, 0.8f)));
}

void paintHorns(Image& img, const Body& b, const DragonLook& look) {
  Vec2 c = b.head;
  float s = b.s;
  for (float side : {-1.0f, 1.0f}) {
    // Horn points are in head radii from the head's centre, mirrored by side. Both lower ends fall
    // inside the head's ellipse, so the horns must be painted before the head to look rooted in
    // it.
    auto at = [&](float x, float y) { return c + Vec2{x * side, y} * s; };
    std::vector<Vec2> horn = quadratic(at(0.62f, -0.58f), at(0.95f, -0.85f), at(0.82f, -1.22f), 8);
    // The second curve starts at the tip where the first one ended and comes back down the inner
    // edge, which closes the shape.
    for (Vec2 p : quadratic(at(0.82f, -1.22f), at(0.5f, -0.95f), at(0.3f, -0.8f), 8)) horn.push_back(p);
    img.fillPolygon(horn, Fill::linear(at(0.82f, -1.22f), at(0.5f, -0.7f), {{0, look.horn}, {1, look.hornDark}}));
    img.polyline(horn, 2, Fill(shade(look.hornDark, 0.8f, 0.7f)));
  }
}

void paintHead(Image& img, const Figure& f, const Body& b, const DragonLook& look) {
  Vec2 c = b.head;
  float s = b.s;
  img.fillEllipse(c, Vec2{1.12f, 0.96f} * s,
                  Fill::radial(c + Vec2{-0.35f, -0.45f} * s, 1.7f * s, {{0, lighter(look.skin, 0.2f)}, {0.55f, look.skin}, {1, look.skinDark}}));
  for (float x : {-0.2f, 0.0f, 0.2f}) {
    // The middle tuft is the taller one. Comparing with 0 is exact here because x comes straight
    // from the list.
    float h = x == 0 ? 0.34f : 0.24f;
    std::vector<Vec2> tuft{c + Vec2{x - 0.11f, -0.86f} * s, c + Vec2{x, -0.86f - h} * s, c + Vec2{x + 0.11f, -0.86f} * s};
    img.fillPolygon(tuft, Fill(look.skinDark));
  }
  // Painted after the head but before the muzzle, which overlaps the inner side of the puffed
  // cheeks.
  if (f.cheeks)
    for (float side : {-1.0f, 1.0f})
      img.fillCircle(c + Vec2{side * 0.62f, 0.4f} * s, 0.3f * s, Fill::radial(c + Vec2{side * 0.55f, 0.3f} * s, 0.35f * s, {{0, lighter(look.skin, 0.35f)}, {1, look.skin}}));
  Vec2 muzzle = c + Vec2{0, 0.46f} * s;
  img.fillEllipse(muzzle, Vec2{0.6f, 0.38f} * s, Fill::radial(muzzle + Vec2{0, -0.1f} * s, 0.6f * s, {{0, lighter(look.belly, 0.3f)}, {1, look.belly}}));
  for (float x : {-0.17f, 0.17f}) img.fillEllipse(c + Vec2{x, 0.36f} * s, Vec2{0.06f, 0.045f} * s, Fill(shade(look.skinDark, 0.6f)));
  for (float side : {-1.0f, 1.0f})
    img.fillEllipse(c + Vec2{side * 0.7f, 0.28f} * s, Vec2{0.17f, 0.1f} * s, Fill(hexColor(0xff7aa2, f.cheeks ? 0.8f : 0.55f)));
}

const Color kInk = hexColor(0x2b1d2e);

// look moves the pupil from the eye's centre, in units of s, with positive y looking down; pupil
// scales the dark part and its two highlights but not the white. For Wide, s grows by 1.12 while
// pupil is 0.6, so the white gets larger and the pupil shrinks to about two thirds of its usual
// size.
void openEye(Image& img, Vec2 e, float s, Vec2 look, float pupil) {
  img.fillEllipse(e, Vec2{0.25f, 0.3f} * s, Fill(hexColor(0xffffff)));
  Vec2 p = e + look * s;
  img.fillEllipse(p, Vec2{0.17f, 0.22f} * (s * pupil), Fill(kInk));
  img.fillCircle(p + Vec2{-0.06f, -0.09f} * (s * pupil), 0.075f * s * pupil, Fill(hexColor(0xffffff)));
  img.fillCircle(p + Vec2{0.06f, 0.08f} * (s * pupil), 0.035f * s * pupil, Fill(hexColor(0xffffff, 0.8f)));
}

void paintEye(Image& img, Eyes eyes, Vec2 e, float side, float s, const DragonLook& look) {
  float w = 0.06f * s;
  switch (eyes) {
    // Multiplying by -side turns both pupils slightly towards the nose.
    case Eyes::Open: openEye(img, e, s, {side * -0.03f, 0.05f}, 1); break;
    // side is not used, so both eyes look the same way, up and to the right.
    case Eyes::Glance: openEye(img, e, s, {0.07f, -0.07f}, 0.95f); break;
    case Eyes::Wide: openEye(img, e, s * 1.12f, {0, 0}, 0.6f); break;
    case Eyes::Worried:
      openEye(img, e, s, {0, 0.06f}, 0.9f);
      // The brow's inner end is higher than its outer end, which gives the worried slant on both
      // sides.
      img.line(e + Vec2{side * 0.28f, -0.36f} * s, e + Vec2{side * -0.18f, -0.5f} * s, w * 1.3f, Fill(shade(look.skinDark, 0.5f)));
      break;
    case Eyes::Sleepy:
      // Heavy lids over the lower half of the eyes.
      openEye(img, e, s, {0, 0.12f}, 1);
      // The lid is a skin-coloured ellipse from 0.39 to 0.01 above the eye's centre, so it must
      // come after the eye it hides. What stays visible is the lower part, which is why the pupil
      // is moved down by 0.12.
      img.fillEllipse(e + Vec2{0, -0.2f} * s, Vec2{0.3f, 0.19f} * s, Fill(look.skin));
      img.polyline(arc(e + Vec2{0, -0.04f} * s, Vec2{0.25f, 0.05f} * s, 0, 180), w, Fill(kInk));
      break;
    case Eyes::Closed: img.polyline(arc(e, Vec2{0.22f, 0.12f} * s, 10, 170), w * 1.2f, Fill(kInk)); break;
    case Eyes::Happy: img.polyline(arc(e + Vec2{0, 0.1f} * s, Vec2{0.22f, 0.22f} * s, 195, 345), w * 1.3f, Fill(kInk)); break;
    case Eyes::Squeeze: {
      // The middle point lies towards the nose, so the two eyes form > and <.
      std::vector<Vec2> chevron{e + Vec2{side * 0.2f, -0.16f} * s, e + Vec2{side * -0.16f, 0} * s, e + Vec2{side * 0.2f, 0.16f} * s};
      img.polyline(chevron, w * 1.3f, Fill(kInk));
      break;
    }
    // paintEyes has already replaced Wink by a plain value for each eye, so nothing is left to
    // draw here.
    case Eyes::Wink: break;
  }
}

void paintEyes(Image& img, const Figure& f, const Body& b, const DragonLook& look) {
  for (float side : {-1.0f, 1.0f}) {
    Vec2 e = b.head + Vec2{side * 0.42f, -0.12f} * b.s;
    // A wink is an open eye on the left of the screen and a happy, closed one on the right.
    Eyes eyes = f.eyes == Eyes::Wink ? (side < 0 ? Eyes::Open : Eyes::Happy) : f.eyes;
    paintEye(img, eyes, e, side, b.s, look);
  }
}

void openMouth(Image& img, Vec2 c, Vec2 radii, float topDeg, const DragonLook& look) {
  // The arc runs through the bottom, and topDeg sets where the corners sit. At 0 the shape is a
  // half ellipse with a flat top; at -20 the arc covers 220 degrees and the corners rise above c.
  std::vector<Vec2> mouth = arc(c, radii, topDeg, 180 - topDeg);
  img.fillPolygon(mouth, Fill(hexColor(0x7a1f3d)));
  img.fillEllipse(c + Vec2{0, radii.y * 0.62f}, Vec2{radii.x * 0.55f, radii.y * 0.32f}, Fill(hexColor(0xff7a9a)));
  std::vector<Vec2> rim = mouth;
  // Repeating the first point draws the rim's top edge as well.
  rim.push_back(mouth.front());
  img.polyline(rim, 2.2f, Fill(shade(look.skinDark, 0.5f)));
}

void paintMouth(Image& img, const Figure& f, const Body& b, const DragonLook& look) {
  Vec2 c = b.head + Vec2{0, 0.6f} * b.s;
  float s = b.s;
  Fill ink(shade(look.skinDark, 0.5f));
  switch (f.mouth) {
    case Mouth::Smile: img.polyline(arc(c + Vec2{0, -0.08f} * s, Vec2{0.2f, 0.12f} * s, 20, 160, 10), 0.055f * s, ink); break;
    case Mouth::Grin: openMouth(img, c + Vec2{0, -0.04f} * s, Vec2{0.24f, 0.2f} * s, 0, look); break;
    case Mouth::Yell: openMouth(img, c + Vec2{0, -0.08f} * s, Vec2{0.22f, 0.26f} * s, -20, look); break;
    case Mouth::Yawn: img.fillEllipse(c + Vec2{0, 0.05f} * s, Vec2{0.16f, 0.22f} * s, Fill(hexColor(0x7a1f3d))); break;
    case Mouth::Pursed: img.fillEllipse(c, Vec2{0.07f, 0.08f} * s, Fill(hexColor(0x7a1f3d))); break;
    case Mouth::Sleep: img.polyline(arc(c, Vec2{0.09f, 0.05f} * s, 20, 160, 8), 0.05f * s, ink); break;
    case Mouth::Hmm: img.line(c + Vec2{-0.08f, 0.02f} * s, c + Vec2{0.16f, -0.04f} * s, 0.055f * s, ink); break;
    case Mouth::Wobble: {
      std::vector<Vec2> wave;
      for (int i = 0; i <= 12; ++i) {
        // t runs from -1 to 1 in 13 points, and the sine of t * 2 pi makes two full waves across
        // the mouth.
        float t = -1 + i / 6.0f;
        wave.push_back(c + Vec2{t * 0.2f, 0.035f * std::sin(t * kPi * 2)} * s);
      }
      img.polyline(wave, 0.05f * s, ink);
      break;
    }
  }
}

void paintFlame(Image& img, const Body& b) {
  Vec2 from = b.head + Vec2{0.1f, 0.62f} * b.s, dir{0.68f, -0.73f};
  // Goes from the far end to the mouth, so the small, bright puffs lie over the large, faded ones.
  // Puff 5 is 126 pixels out with radius 33.9 and strength 0.5; puff 0 is 16 out with radius 10.9
  // to 11 and full strength. The last colour stop has alpha 0, so each puff melts away at its
  // edge.
  for (int i = 5; i >= 0; --i) {
    Vec2 c = from + dir * (16.0f + i * 22);
    float r = 11.0f + i * 4.6f;
    float fade = 1 - i * 0.1f;
    img.fillCircle(c, r, Fill::radial(c, r, {{0, hexColor(0xfffbe0, fade)}, {0.35f, hexColor(0xffd23f, fade)}, {0.75f, hexColor(0xff8a1e, fade * 0.9f)}, {1, hexColor(0xe53935, 0)}}));
  }
  for (int i = 0; i < 4; ++i) {
    // The embers step 28 pixels along the flame and alternate between its two sides, since {dir.y,
    // -dir.x} is at right angles to dir.
    Vec2 ember = from + dir * (40.0f + i * 28) + Vec2{dir.y, -dir.x} * (i % 2 ? 26.0f : -24.0f);
    img.fillCircle(ember, 3.5f, Fill(hexColor(0xffe38a, 0.9f)));
  }
}

void paintSparkles(Image& img, const Body& b) {
  const Vec2 spots[] = {{-1.35f, -0.9f}, {1.45f, -1.1f}, {-1.6f, 0.2f}, {1.25f, -0.2f}};
  const float sizes[] = {12, 15, 8, 9};
  for (int i = 0; i < 4; ++i) paintTwinkle(img, b.head + spots[i] * b.s, sizes[i], i % 2 ? hexColor(0xfff6b0) : hexColor(0xffffff));
}

void paintQuestion(Image& img, const Body& b) {
  Vec2 c = b.head + Vec2{-1.35f, -1.05f} * b.s;
  // Starts at the left, passes over the top and ends at 405, which is 45 degrees below the right
  // side. The stem then drops 9 from there, and the dot hangs 10 below the stem.
  std::vector<Vec2> hook = arc(c, {10, 10}, 180, 405, 14);
  hook.push_back(hook.back() + Vec2{0, 9});
  rimmed(img, hook, 6, hexColor(0xffffff), hexColor(0x4a3f8a));
  img.fillCircle(hook.back() + Vec2{0, 10}, 6, Fill(hexColor(0x4a3f8a)));
  img.fillCircle(hook.back() + Vec2{0, 10}, 3.5f, Fill(hexColor(0xffffff)));
}

// at is the upper left corner; the four points make the letter in one stroke, with 2 pixels of rim
// on each side.
void paintZ(Image& img, Vec2 at, float size, float alpha) {
  std::vector<Vec2> z{at, at + Vec2{size, 0}, at + Vec2{0, size}, at + Vec2{size, size}};
  img.polyline(z, size * 0.22f + 4, Fill(hexColor(0x4a3f8a, alpha)));
  img.polyline(z, size * 0.22f, Fill(hexColor(0xffffff, alpha)));
}

// The two versions are meant to alternate: in the high one the letters sit higher, the first fades
// to 0.7, and the last grows from 21 to 24 and becomes solid. The last one rises only 6 pixels
// instead of 10, as it is already near the top of the canvas.
void paintZzz(Image& img, bool high) {
  float lift = high ? 10 : 0;
  paintZ(img, {176 + lift * 0.4f, 92 - lift}, 12, high ? 0.7f : 1);
  paintZ(img, {196 + lift * 0.4f, 62 - lift}, 17, 1);
  paintZ(img, {218 + lift * 0.3f, 28 - lift * 0.6f}, high ? 24.0f : 21.0f, high ? 1 : 0.8f);
}

// Digits in the game's rounded style: a white stroke with a dark rim.
void paintDigit(Image& img, char digit, Vec2 top, float h, Color rim) {
  // top is the middle of the digit's upper edge and h its height without the stroke's width. Any
  // character other than 1 and 0 is drawn as a 5.
  Color white = hexColor(0xffffff);
  float w = h * 0.2f;
  if (digit == '1') {
    std::vector<Vec2> one{top + Vec2{-6, 8}, top, top + Vec2{0, h}};
    rimmed(img, one, w, white, rim);
  } else if (digit == '0') {
    Vec2 c = top + Vec2{0, h / 2};
    rimmed(img, arc(c, {h * 0.3f, h / 2}, 0, 360, 32), w, white, rim);
  } else {
    // The bowl's centre is 0.3 h above the bottom, equal to its vertical radius, so the digit ends
    // exactly at h: with h = 40, the centre is 28 down and the radius 12.
    Vec2 bowl = top + Vec2{1, h - h * 0.3f};
    std::vector<Vec2> five{top + Vec2{h * 0.3f, 0}, top + Vec2{-h * 0.26f, 0}, top + Vec2{-h * 0.28f, h * 0.42f}};
    // Runs from the upper left over the right side to the lower left, continuing from the short
    // downstroke.
    for (Vec2 p : arc(bowl, {h * 0.32f, h * 0.3f}, -125, 150, 20)) five.push_back(p);
    rimmed(img, five, w, white, rim);
  }
}

void paintSign(Image& img, bool five) {
  Color board = five ? hexColor(0xf0453a) : hexColor(0xffc83d);
  Color dark = five ? hexColor(0x8e1a14) : hexColor(0xa8650a);
  // The pole goes first, so the board covers its top end. It reaches down to y 128, past the hand
  // that holds it at 112.
  img.line({200, 70}, {200, 128}, 7, Fill(hexColor(0x7a4a22)));
  img.fillRoundedRect({152, 8}, {248, 74}, 14, Fill(dark));
  img.fillRoundedRect({157, 13}, {243, 69}, 10, Fill::linear({0, 13}, {0, 69}, {{0, lighter(board, 0.35f)}, {1, board}}));
  img.fillEllipse({178, 22}, {14, 4}, Fill(hexColor(0xffffff, 0.45f)), -8);
  if (five) {
    paintDigit(img, '5', {201, 21}, 40, dark);
  } else {
    paintDigit(img, '1', {184, 21}, 40, dark);
    paintDigit(img, '0', {214, 21}, 40, dark);
  }
}

void paintSweat(Image& img, const Body& b) {
  Vec2 c = b.head + Vec2{-1.05f, -0.55f} * b.s;
  // The arc covers the drop's round lower part, from the upper right through the bottom to the
  // upper left; the point added 19 above the centre makes the tip.
  std::vector<Vec2> drop = arc(c, {9, 9}, -30, 210, 16);
  drop.push_back(c + Vec2{0, -19});
  img.polyline(drop, 3, Fill(hexColor(0x2f7fb8)));
  img.fillPolygon(drop, Fill(hexColor(0x8fd8ff)));
  img.fillCircle(c + Vec2{-3, 1}, 2.8f, Fill(hexColor(0xffffff, 0.9f)));
}

// Later parts cover earlier ones, so the order of calls is the depth order: shadow, tail and wings
// behind, then body, face, arms and loose props.
Image drawFigure(const Figure& f) {
  Image img(kCanvas, kCanvas);
  DragonLook look = babyDragonLook();
  Body b = bodyOf(f.seated);
  auto [left, right] = handsOf(f.arms, b);
  paintShadow(img, f);
  paintTail(img, f, look);
  paintWings(img, b, look);
  // Seated, the legs stretch out in front of the belly.
  if (!f.seated) paintFeet(img, f, look);
  paintTorso(img, b, look);
  if (f.seated) paintFeet(img, f, look);
  paintHorns(img, b, look);
  paintHead(img, f, b, look);
  paintEyes(img, f, b, look);
  paintMouth(img, f, b, look);
  // The sign comes before the arms so that the right hand closes over its pole. The other props
  // wait until after the arms and lie on top.
  if (f.prop == Prop::Sign10 || f.prop == Prop::Sign5) paintSign(img, f.prop == Prop::Sign5);
  bool fists = f.arms == Arms::Pump || f.arms == Arms::Cheer || f.arms == Arms::Sign;
  // Holding the sign takes only the right fist; the left hand stays open. Pump and Cheer close
  // both.
  paintArm(img, b.shoulder[0], left, look, fists && f.arms != Arms::Sign);
  paintArm(img, b.shoulder[1], right, look, fists);
  switch (f.prop) {
    case Prop::Flame: paintFlame(img, b); break;
    case Prop::Sparkles: paintSparkles(img, b); break;
    case Prop::Question: paintQuestion(img, b); break;
    case Prop::ZzzLow: paintZzz(img, false); break;
    case Prop::ZzzHigh: paintZzz(img, true); break;
    default: break;
  }
  if (f.sweat) paintSweat(img, b);
  return img;
}

// ---------------------------------------------------------------- the clips

// The drawings by the names the clips text calls them, in the order of kFigures.
const std::vector<std::string_view> kPoseNames = {"stand",   "blink",  "smile",   "waveIn", "waveOut", "inhale",
                                                  "blast",   "cheer",  "cool",    "scratch", "yawn",   "sign10",
                                                  "sign5",   "seated", "dozeLow", "dozeHigh", "woken"};
// These match the lookups in mascotAnimations. A new clip needs its name here, its keys in the
// text and a line there.
const std::vector<std::string_view> kClipNames = {"idle", "blink",    "smile",  "sket",   "sket2",   "sayHello", "fire",
                                                  "cool", "greeting", "move10", "move5", "sitDown", "stillSit", "standUp"};

struct ReadClips {
  std::map<std::string, ClipText> clips;
  std::string problem;
};

// Parses on the first call and keeps the result for the rest of the process, so the references
// handed out stay valid and a failure is printed once.
const ReadClips& mascotClips() {
  static const ReadClips read = [] {
    ReadClips r;
    // Built in and parsed by a test, so a broken text never ships; if one ever does, the
    // mascot stands still and says why.
    if (!parseClipText(artDataText("mascot-clips.txt"), kPoseNames, kClipNames, &r.clips, &r.problem))
      std::fprintf(stderr, "art: assets/art/mascot-clips.txt: %s\n", r.problem.c_str());
    return r;
  }();
  return read;
}

AnimationRef clip(const std::string& name, const std::vector<Sprite>& frames) {
  const std::map<std::string, ClipText>& clips = mascotClips().clips;
  auto it = clips.find(name);
  // A name that was not read gets a one-second clip with a single key, the standing pose, so
  // callers receive a clip either way.
  if (it == clips.end()) return keyedClip(name, 1, {{.t = 0, .frame = kStand}}, frames);
  return keyedClip(name, it->second.seconds, it->second.keys, frames);
}

}  // namespace

std::string mascotClipsProblem() { return mascotClips().problem; }

// Through the art cache, so the bake holds them and a start reads them.
Image drawMascotFigure(int i) {
  // Clamped before the cache key is built, so an index of -1 shares the entry of pose 0 and no
  // extra entries appear.
  i = std::clamp(i, 0, kMascotFigures - 1);
  return cachedArt("mascot" + std::to_string(i), [i] { return drawFigure(kFigures[i]); });
}

// Draws or loads all poses on the first call and holds them from then on, so further renderers
// only need new sprites.
const std::vector<Image>& mascotDrawings() {
  static const std::vector<Image> drawings = [] {
    std::vector<Image> out;
    for (int i = 0; i < kFrames; ++i) out.push_back(drawMascotFigure(i));
    return out;
  }();
  return drawings;
}

MascotAnims mascotAnimations(Renderer& r) {
  std::vector<Sprite> f;
  // Sprites are made in the order of Frame, so a key's frame number indexes this list directly.
  for (const Image& img : mascotDrawings()) f.push_back(r.makeSprite(img, {1, 1}));
  MascotAnims a;
  a.sprite = f[kStand];
  // Puts the pivot at the feet, 12 / 256 or about 0.047 of the height from the bottom. Only this
  // copy is changed; the sprites in f keep the pivot they were made with.
  a.sprite.pivot = {0.5f, kFeetFromBottom};
  a.idle = clip("idle", f);
  a.blink = clip("blink", f);
  a.smile = clip("smile", f);
  a.sket = clip("sket", f);
  a.sket2 = clip("sket2", f);
  a.sayHello = clip("sayHello", f);
  a.fire = clip("fire", f);
  a.cool = clip("cool", f);
  a.greeting = clip("greeting", f);
  a.move10 = clip("move10", f);
  a.move5 = clip("move5", f);
  a.sitDown = clip("sitDown", f);
  a.stillSit = clip("stillSit", f);
  a.standUp = clip("standUp", f);
  return a;
}

}  // namespace bh::content
