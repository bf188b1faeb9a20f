#include "art/paint/MapArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/anim/AnimArt.h"
#include "art/paint/ArtCache.h"

namespace bh::content {

namespace {

constexpr float kTwoPi = 2 * kPi;
constexpr int kSegW = static_cast<int>(kMapWidth), kSegH = static_cast<int>(kMapSegmentHeight);

// Grass at the seams is the same in every segment, so any two join without a line.
const Color kSeamGrass = hexColor(0x7fcf6a);

struct Theme {
  Color grassMiddle, patchLight, patchDark, hill, hillLight, canopy, canopyDark, canopyLight;
  int trees, lakes, hills;
  bool river;
};

const Theme kThemes[4] = {
    {hexColor(0x93dc72), hexColor(0xb4ec8c), hexColor(0x6cbf5c), hexColor(0x5fb256), hexColor(0x8fd27a),
     hexColor(0x3f9f4a), hexColor(0x2b7a3a), hexColor(0x76cc6a), 16, 1, 4, false},
    {hexColor(0x6fc060), hexColor(0x8fd27a), hexColor(0x52a44d), hexColor(0x3f8f48), hexColor(0x67b45f),
     hexColor(0x2f8a45), hexColor(0x1f6234), hexColor(0x5cb866), 38, 0, 3, true},
    {hexColor(0x86d472), hexColor(0xaee690), hexColor(0x62b65a), hexColor(0x58a955), hexColor(0x84cc78),
     hexColor(0x3c9a52), hexColor(0x27713c), hexColor(0x72c870), 14, 3, 2, false},
    {hexColor(0xa9cf64), hexColor(0xc8e07c), hexColor(0x8cb552), hexColor(0x9fb84e), hexColor(0xc4d66e),
     hexColor(0xe0862f), hexColor(0xa8561c), hexColor(0xf5b550), 22, 1, 5, false},
};

// A fixed pseudo-random stream: the map looks the same on every run.
class Dice {
 public:
  explicit Dice(uint32_t seed) : s_(seed * 747796405u + 2891336453u) {}
  float unit() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return (s_ & 0xffffff) / static_cast<float>(0xffffff);
  }
  float in(float lo, float hi) { return lo + (hi - lo) * unit(); }

 private:
  uint32_t s_;
};

// Paints in reference pixels onto an image of fewer pixels: scenery is soft, and a
// smaller texture scaled up on the screen looks the same and is drawn much faster.
// A painter may hold only a part of a larger picture, w × h reference pixels from origin:
// a segment's sides are painted so, from the same scenery, and join it seamlessly.
class Painter {
 public:
  Painter(int w, int h, float scale, Vec2 origin = {})
      : img_(static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale))), s_(scale), origin_(origin) {}
  const Image& image() const { return img_; }
  float scale() const { return s_; }

  void fillCircle(Vec2 c, float r, const Fill& f) { img_.fillCircle(px(c), r * s_, scaled(f)); }
  void fillEllipse(Vec2 c, Vec2 r, const Fill& f, float degrees = 0) { img_.fillEllipse(px(c), r * s_, scaled(f), degrees); }
  void fillRoundedRect(Vec2 a, Vec2 b, float r, const Fill& f) { img_.fillRoundedRect(px(a), px(b), r * s_, scaled(f)); }
  void ring(Vec2 c, float r, float w, const Fill& f) { img_.ring(px(c), r * s_, w * s_, scaled(f)); }
  void line(Vec2 a, Vec2 b, float w, const Fill& f) { img_.line(px(a), px(b), w * s_, scaled(f)); }
  /// A stroke of width w through the points, with round ends. Each pixel takes it once,
  /// so a see-through stroke has no darker knots where its pieces meet, and a picture
  /// cut across it shows the same edge as the one painted on from there.
  void stroke(const std::vector<Vec2>& pts, float w, const Fill& f);
  void fillPolygon(std::vector<Vec2> pts, const Fill& f) {
    for (Vec2& q : pts) q = px(q);
    img_.fillPolygon(pts, scaled(f));
  }
  /// Composites another painting of the same scale with its top-left at p.
  void draw(const Painter& src, Vec2 p, float opacity) {
    Vec2 at = px(p);
    img_.draw(src.img_, static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)), opacity);
  }

 private:
  Vec2 px(Vec2 p) const { return (p - origin_) * s_; }
  Fill scaled(Fill f) const {
    f.from = px(f.from);
    f.to = px(f.to);
    f.radius *= s_;
    return f;
  }
  Image img_;
  float s_;
  Vec2 origin_;
};

// Scenery pixels per reference pixel.
constexpr float kSceneryScale = 0.5f;
// The road's width with its shadow.
constexpr float kRoadWidth = 62;
// How far a road runs past the edge of its picture, so the next one meets it whole: at
// its steepest slant, an edge pixel's nearest point of the road lies this far along it.
constexpr float kRoadOverlap = kRoadWidth;

Color shade(Color c, float k, float a = 1) { return {c.r * k, c.g * k, c.b * k, a}; }

// Painter point (y down) of a segment point (y up from the segment's bottom, x from its middle).
Vec2 toImage(Vec2 p, float height) { return {kMapWidth * 0.5f + p.x, height - p.y}; }

// Painted in tiles, each measuring only the pieces that reach it: one picture's road
// has a hundred pieces.
void Painter::stroke(const std::vector<Vec2>& pts, float w, const Fill& f) {
  constexpr int kTile = 32;
  std::vector<Vec2> q;
  for (Vec2 p : pts) q.push_back(px(p));
  const float reach = w * s_ * 0.5f;
  std::vector<size_t> near;
  for (int ty = 0; ty < img_.height(); ty += kTile)
    for (int tx = 0; tx < img_.width(); tx += kTile) {
      const Vec2 lo{float(tx), float(ty)}, hi{float(tx + kTile), float(ty + kTile)};
      near.clear();
      for (size_t i = 1; i < q.size(); ++i) {
        Vec2 a = q[i - 1], b = q[i];
        if (std::min(a.x, b.x) - reach - 1 < hi.x && std::max(a.x, b.x) + reach + 1 > lo.x &&
            std::min(a.y, b.y) - reach - 1 < hi.y && std::max(a.y, b.y) + reach + 1 > lo.y)
          near.push_back(i);
      }
      if (near.empty()) continue;
      img_.fillSdf(lo, hi,
                   [&](Vec2 p) {
                     // The tiles share no pixel.
                     if (p.x < lo.x || p.x >= hi.x || p.y < lo.y || p.y >= hi.y) return 1e9f;
                     float d2 = 1e18f;
                     for (size_t i : near) d2 = std::min(d2, segmentDistanceSquared(p, q[i - 1], q[i]));
                     return std::sqrt(d2) - reach;
                   },
                   scaled(f));
    }
}

std::vector<Vec2> pathPoints(float fromY, float toY, float height) {
  std::vector<Vec2> pts;
  for (float y = fromY; y <= toY + 0.5f; y += 16) pts.push_back(toImage({mapPathX(y), y}, height));
  return pts;
}

void paintRoad(Painter& img, const std::vector<Vec2>& pts) {
  img.stroke(pts, kRoadWidth, Fill(hexColor(0x5b3b1c, 0.35f)));
  img.stroke(pts, 54, Fill(hexColor(0xa8743a)));
  img.stroke(pts, 44, Fill(hexColor(0xe9c487)));
  // Pebbles along the middle.
  for (size_t i = 0; i + 1 < pts.size(); i += 2) {
    Vec2 a = pts[i], b = pts[i + 1];
    img.fillEllipse((a + b) * 0.5f, {5, 3}, Fill(hexColor(0xfbe3b0, 0.9f)));
  }
}

void paintTree(Painter& img, Vec2 at, float s, const Theme& t) {
  img.fillEllipse(at + Vec2{s * 0.15f, s * 0.95f}, {s * 0.8f, s * 0.25f}, Fill(hexColor(0x1e4a22, 0.28f)));
  img.fillRoundedRect(at + Vec2{-s * 0.13f, s * 0.2f}, at + Vec2{s * 0.13f, s * 0.95f}, s * 0.08f, Fill(hexColor(0x7a4a22)));
  img.fillCircle(at + Vec2{-s * 0.38f, s * 0.05f}, s * 0.5f, Fill(t.canopyDark));
  img.fillCircle(at + Vec2{s * 0.38f, s * 0.05f}, s * 0.5f, Fill(t.canopyDark));
  img.fillCircle(at + Vec2{0, -s * 0.3f}, s * 0.62f,
                 Fill::radial(at + Vec2{-s * 0.25f, -s * 0.6f}, s * 1.1f, {{0, t.canopyLight}, {1, t.canopy}}));
  img.fillCircle(at + Vec2{-s * 0.3f, -s * 0.1f}, s * 0.42f,
                 Fill::radial(at + Vec2{-s * 0.45f, -s * 0.35f}, s * 0.8f, {{0, t.canopyLight}, {1, t.canopy}}));
  img.fillEllipse(at + Vec2{-s * 0.22f, -s * 0.55f}, {s * 0.2f, s * 0.1f}, Fill(hexColor(0xffffff, 0.3f)), -25);
}

void paintHill(Painter& img, Vec2 at, Vec2 r, const Theme& t) {
  img.fillEllipse(at + Vec2{6, 8}, r, Fill(hexColor(0x1e4a22, 0.2f)));
  img.fillEllipse(at, r, Fill::linear(at - Vec2{0, r.y}, at + Vec2{0, r.y}, {{0, t.hillLight}, {1, t.hill}}));
  img.fillEllipse(at + Vec2{-r.x * 0.3f, -r.y * 0.45f}, {r.x * 0.35f, r.y * 0.18f}, Fill(hexColor(0xffffff, 0.18f)), -10);
}

void paintLake(Painter& img, Vec2 at, Vec2 r) {
  img.fillEllipse(at, r + Vec2{8, 7}, Fill(hexColor(0xd9c58a)));
  img.fillEllipse(at, r, Fill::radial(at, r.x, {{0, hexColor(0x7fd6ff)}, {0.7f, hexColor(0x3fa9e8)}, {1, hexColor(0x2b86c8)}}));
  for (int i = 0; i < 3; ++i) {
    Vec2 w = at + Vec2{(i - 1) * r.x * 0.35f, (i % 2 ? -0.25f : 0.2f) * r.y};
    img.line(w - Vec2{r.x * 0.12f, 0}, w + Vec2{r.x * 0.12f, 0}, 3, Fill(hexColor(0xffffff, 0.6f)));
  }
}

// A river across the segment at a height, with a wooden bridge where the path crosses it.
void paintRiver(Painter& img, float y) {
  std::vector<Vec2> bank, water;
  for (float x = -kMapSideWidth - 20; x <= kMapWidth + kMapSideWidth + 20; x += 12) {
    float wave = 14 * std::sin(x / 70);
    bank.push_back({x, y + wave});
  }
  img.stroke(bank, 64, Fill(hexColor(0xd9c58a)));
  img.stroke(bank, 50, Fill(hexColor(0x3fa9e8)));
  img.stroke(bank, 20, Fill(hexColor(0x7fd6ff, 0.7f)));
}

void paintBridge(Painter& img, Vec2 at) {
  img.fillRoundedRect(at - Vec2{38, 40}, at + Vec2{38, 40}, 6, Fill(hexColor(0x6b3f1c)));
  for (int i = 0; i < 6; ++i) {
    float y = at.y - 36 + i * 13.0f;
    img.fillRoundedRect({at.x - 34, y}, {at.x + 34, y + 10}, 3, Fill(hexColor(i % 2 ? 0xb77a3e : 0xc98b4a)));
  }
  for (float side : {-40.0f, 40.0f}) img.line({at.x + side, at.y - 44}, {at.x + side, at.y + 44}, 6, Fill(hexColor(0x4e2c12)));
}

void paintFlower(Painter& img, Vec2 at, Color petal) {
  for (int i = 0; i < 5; ++i) {
    float a = i * kTwoPi / 5;
    img.fillCircle(at + Vec2{std::cos(a), std::sin(a)} * 3.2f, 2.6f, Fill(petal));
  }
  img.fillCircle(at, 2, Fill(hexColor(0xffe066)));
}

void paintRock(Painter& img, Vec2 at, float s) {
  img.fillEllipse(at + Vec2{2, 3}, {s, s * 0.6f}, Fill(hexColor(0x2c3a2a, 0.25f)));
  img.fillEllipse(at, {s, s * 0.62f}, Fill::linear(at - Vec2{0, s}, at + Vec2{0, s}, {{0, hexColor(0xc9ced6)}, {1, hexColor(0x7d8796)}}));
}

void paintPuff(Painter& img, Vec2 at, float s, float alpha) {
  const Vec2 puffs[] = {{-0.8f, 0.1f}, {-0.3f, -0.25f}, {0.3f, -0.3f}, {0.8f, 0.05f}, {0, 0.15f}};
  const float radii[] = {0.42f, 0.55f, 0.6f, 0.45f, 0.6f};
  // Puffs are painted opaque, then the whole cloud blends once, so overlaps do not show.
  float half = std::ceil(1.4f * s) + 1;
  Painter cloud(static_cast<int>(2 * half), static_cast<int>(2 * half), img.scale());
  Vec2 c{half, half};
  for (int i = 0; i < 5; ++i)
    cloud.fillCircle(c + puffs[i] * s, radii[i] * s, Fill::linear(c - Vec2{0, s}, c + Vec2{0, s}, {{0, hexColor(0xffffff)}, {1, hexColor(0xe3ecff)}}));
  img.draw(cloud, at - Vec2{half, half}, alpha);
}

// Far enough from the road (segment coordinates) for a picture of radius r.
bool offRoad(Vec2 p, float r) { return std::fabs(p.x - mapPathX(p.y)) > 36 + r; }

bool clearOf(const std::vector<std::pair<Vec2, float>>& taken, Vec2 p, float r) {
  for (const auto& [q, qr] : taken)
    if (distance(p, q) < r + qr) return false;
  return true;
}

// The scenery beside the segments, for windows wider than the path: this wide each side.
constexpr float kSide = kMapSideWidth;

// A place beside the segment (segment coordinates), clear of its edge by r.
Vec2 beside(Dice& dice, float side, float r, float margin, float h) {
  return {side * (kMapWidth * 0.5f + dice.in(r, kSide - 10)), dice.in(margin, h - margin)};
}

// The segment's scenery on a painter that holds the segment or a part beside it. With
// sides, the country beside the path goes on: its hills, lakes, woods and flowers stay off
// the segment's own picture, and the segment's own scenery that reaches past its edges
// carries on into them.
void paintSegment(Painter& img, int variant, bool sides) {
  const Theme& t = kThemes[variant];
  const float h = kMapSegmentHeight;
  img.fillRoundedRect({-kSide, 0}, {kMapWidth + kSide, h}, 0,
                      Fill::linear({0, 0}, {0, h}, {{0, kSeamGrass}, {0.5f, t.grassMiddle}, {1, kSeamGrass}}));
  Dice dice(static_cast<uint32_t>(variant) + 11), far(static_cast<uint32_t>(variant) + 101);
  auto inside = [&](float margin) { return Vec2{dice.in(-kMapWidth * 0.5f, kMapWidth * 0.5f), dice.in(margin, h - margin)}; };
  auto patch = [&](Vec2 p, int i, float w, float hh) {
    img.fillEllipse(toImage(p, h), {w, hh}, Fill(i % 2 ? shade(t.patchLight, 1, 0.45f) : shade(t.patchDark, 1, 0.35f)));
  };
  for (int i = 0; i < 40; ++i) {
    Vec2 p = inside(60);
    patch(p, i, dice.in(40, 90), dice.in(16, 34));
  }
  if (sides)
    for (int i = 0; i < 60; ++i) patch(beside(far, i % 2 ? 1.0f : -1.0f, 90, 60, h), i, far.in(40, 90), far.in(16, 34));
  std::vector<std::pair<Vec2, float>> taken;
  float riverY = h * 0.5f + 90;
  if (t.river) {
    paintRiver(img, h - riverY);
    taken.push_back({{0, riverY}, 1});  // the bridge's spot keeps trees off the banks below
  }
  auto nearRiver = [&](Vec2 p, float r) { return t.river && std::fabs(p.y - riverY) < r; };
  for (int i = 0; i < t.hills; ++i) {
    float side = i % 2 ? 1.0f : -1.0f;
    Vec2 r{dice.in(90, 140), dice.in(60, 90)};
    Vec2 p{side * (kMapWidth * 0.5f - dice.in(10, 50)), dice.in(140, h - 140)};
    if (!offRoad(p, r.x * 0.6f) || nearRiver(p, r.y + 40)) continue;
    paintHill(img, toImage(p, h), r, t);
    taken.push_back({p, r.x * 0.8f});
  }
  std::vector<std::pair<Vec2, float>> besideTaken;
  if (sides)
    for (int i = 0; i < 2 * t.hills + 4; ++i) {
      Vec2 r{far.in(100, 160), far.in(60, 100)};
      Vec2 p = beside(far, i % 2 ? 1.0f : -1.0f, r.x, 140, h);
      if (nearRiver(p, r.y + 40)) continue;
      paintHill(img, toImage(p, h), r, t);
      besideTaken.push_back({p, r.x * 0.8f});
    }
  for (int i = 0, placed = 0; i < 200 && placed < t.lakes; ++i) {
    Vec2 r{dice.in(55, 85), dice.in(30, 45)};
    Vec2 p = inside(100);
    if (!offRoad(p, r.x) || !clearOf(taken, p, r.x) || std::fabs(p.x) + r.x > kMapWidth * 0.5f - 6) continue;
    paintLake(img, toImage(p, h), r);
    taken.push_back({p, r.x + 10});
    ++placed;
  }
  if (sides)
    for (int i = 0, placed = 0; i < 200 && placed < 2 * t.lakes + 2; ++i) {
      Vec2 r{far.in(60, 110), far.in(32, 55)};
      Vec2 p = beside(far, placed % 2 ? 1.0f : -1.0f, r.x + 10, 100, h);
      if (!clearOf(besideTaken, p, r.x) || nearRiver(p, r.y + 50)) continue;
      paintLake(img, toImage(p, h), r);
      besideTaken.push_back({p, r.x + 10});
      ++placed;
    }
  std::vector<Vec2> trees;
  for (int i = 0; i < 600 && static_cast<int>(trees.size()) < t.trees; ++i) {
    float s = dice.in(24, 36);
    Vec2 p = inside(70);
    if (!offRoad(p, s) || !clearOf(taken, p, s * 0.9f) || nearRiver(p, 50 + s)) continue;
    trees.push_back(p);
    taken.push_back({p, s * 0.9f});
  }
  // Back to front: the lower trees overlap the ones behind them.
  std::sort(trees.begin(), trees.end(), [](Vec2 a, Vec2 b) { return a.y > b.y; });
  for (Vec2 p : trees) paintTree(img, toImage(p, h), dice.in(24, 36), t);
  if (sides) {
    // Woods beside the path: twice as thick as along it, each tree its size with it.
    std::vector<std::pair<Vec2, float>> woods;
    for (int i = 0; i < 2000 && static_cast<int>(woods.size()) < 3 * t.trees + 20; ++i) {
      float s = far.in(26, 40);
      Vec2 p = beside(far, i % 2 ? 1.0f : -1.0f, s * 1.2f, 70, h);
      if (!clearOf(besideTaken, p, s * 0.9f) || nearRiver(p, 50 + s)) continue;
      woods.push_back({p, s});
      besideTaken.push_back({p, s * 0.9f});
    }
    std::sort(woods.begin(), woods.end(), [](const auto& a, const auto& b) { return a.first.y > b.first.y; });
    for (const auto& [p, s] : woods) paintTree(img, toImage(p, h), s, t);
  }
  const Color petals[] = {hexColor(0xffffff), hexColor(0xff8fb8), hexColor(0xffd24a), hexColor(0xb88cff)};
  for (int i = 0; i < 90; ++i) {
    Vec2 p = inside(20);
    if (offRoad(p, 6) && clearOf(taken, p, 4)) paintFlower(img, toImage(p, h), petals[i % 4]);
  }
  for (int i = 0; i < 10; ++i) {
    Vec2 p = inside(40);
    if (offRoad(p, 14) && clearOf(taken, p, 14)) paintRock(img, toImage(p, h), dice.in(8, 15));
  }
  if (sides)
    for (int i = 0; i < 120; ++i) {
      Vec2 p = beside(far, i % 2 ? 1.0f : -1.0f, 8, 20, h);
      if (clearOf(besideTaken, p, 4)) paintFlower(img, toImage(p, h), petals[i % 4]);
    }
  paintRoad(img, pathPoints(-kRoadOverlap, h + kRoadOverlap, h));
  if (t.river) paintBridge(img, toImage({mapPathX(riverY), riverY}, h));
  for (int i = 0; i < 3; ++i) {
    Vec2 p{(i % 2 ? 1 : -1) * dice.in(120, 230), dice.in(200, h - 200)};
    paintPuff(img, toImage(p, h), dice.in(50, 70), 0.75f);
  }
  if (sides)
    for (int i = 0; i < 6; ++i) paintPuff(img, toImage(beside(far, i % 2 ? 1.0f : -1.0f, 110, 200, h), h), far.in(55, 80), 0.75f);
}

Image segment(int variant) {
  Painter img(kSegW, kSegH, kSceneryScale);
  paintSegment(img, variant, false);
  return img.image();
}

// The part of a picture kMapWidth wide beside it, on one side.
Vec2 sideOrigin(bool right) { return {right ? kMapWidth : -kSide, 0}; }

Image segmentSide(int variant, bool right) {
  Painter img(static_cast<int>(kSide), kSegH, kSceneryScale, sideOrigin(right));
  paintSegment(img, variant, true);
  return img.image();
}

void paintHouse(Painter& img, Vec2 at, float s, Color roof) {
  img.fillEllipse(at + Vec2{0, s * 0.62f}, {s * 0.8f, s * 0.16f}, Fill(hexColor(0x1e4a22, 0.3f)));
  img.fillRoundedRect(at + Vec2{-s * 0.55f, -s * 0.1f}, at + Vec2{s * 0.55f, s * 0.6f}, 4, Fill(hexColor(0xfff1d6)));
  std::vector<Vec2> roofPts{at + Vec2{-s * 0.72f, 0}, at + Vec2{0, -s * 0.7f}, at + Vec2{s * 0.72f, 0}};
  img.fillPolygon(roofPts, Fill::linear(at - Vec2{0, s * 0.7f}, at, {{0, shade(roof, 1.15f)}, {1, shade(roof, 0.8f)}}));
  img.fillRoundedRect(at + Vec2{-s * 0.14f, s * 0.22f}, at + Vec2{s * 0.14f, s * 0.6f}, 3, Fill(hexColor(0x8a5a2e)));
  img.fillRoundedRect(at + Vec2{s * 0.24f, s * 0.08f}, at + Vec2{s * 0.44f, s * 0.26f}, 2, Fill(hexColor(0x8fd8ff)));
}

// The village, or with sides the farms and woods around it.
void paintGround(Painter& img, bool sides) {
  const float h = kMapGroundHeight;
  img.fillRoundedRect({-kSide, 0}, {kMapWidth + kSide, h}, 0,
                      Fill::linear({0, 0}, {0, h}, {{0, kSeamGrass}, {1, hexColor(0x5fae55)}}));
  Dice dice(7);
  for (int i = 0; i < 14; ++i)
    img.fillEllipse({dice.in(0, kMapWidth), dice.in(20, h - 20)}, {dice.in(40, 80), dice.in(14, 26)},
                    Fill(shade(kThemes[0].patchLight, 1, 0.4f)));
  // The road comes down from the first segment on the path's own course, then bends
  // smoothly away from it and ends on the village square. It starts above the top edge,
  // as each segment's runs past its own, so both pictures paint the same road at the seam.
  Vec2 square{kMapWidth * 0.5f, h * 0.58f};
  const float bendFrom = kRoadOverlap;
  std::vector<Vec2> road;
  for (float y = kRoadOverlap; y > -bendFrom; y -= 16) road.push_back({kMapWidth * 0.5f + mapPathX(y), -y});
  for (float t = 0; t <= 1.001f; t += 0.04f) {
    float y = -bendFrom - t * (square.y - bendFrom), bend = t * t * (3 - 2 * t);
    road.push_back({kMapWidth * 0.5f + mapPathX(y) * (1 - bend), -y});
  }
  paintRoad(img, road);
  img.fillEllipse(square, {92, 42}, Fill(hexColor(0xa8743a)));
  img.fillEllipse(square, {84, 36}, Fill(hexColor(0xe9c487)));
  img.fillEllipse(square + Vec2{0, -4}, {30, 12}, Fill(hexColor(0x3fa9e8)));
  img.ring(square + Vec2{0, -4}, 30, 5, Fill(hexColor(0xb9bec8)));
  paintHouse(img, {92, h * 0.45f}, 58, hexColor(0xe0533d));
  paintHouse(img, {448, h * 0.42f}, 62, hexColor(0x4b7be0));
  paintHouse(img, {150, h * 0.82f}, 50, hexColor(0xf0a030));
  paintHouse(img, {400, h * 0.84f}, 54, hexColor(0x9b5de5));
  for (Vec2 p : {Vec2{36, h * 0.2f}, Vec2{510, h * 0.16f}, Vec2{276, h * 0.93f}, Vec2{505, h * 0.66f}})
    paintTree(img, p, 28, kThemes[0]);
  if (!sides) return;
  // A farmhouse by a pond on each side, in an orchard.
  for (float side : {-1.0f, 1.0f}) {
    float out = side < 0 ? -kSide * 0.45f : kMapWidth + kSide * 0.55f;
    paintLake(img, {out + side * 90, h * 0.66f}, {80, 36});
    paintHouse(img, {out - side * 80, h * 0.4f}, 60, hexColor(side < 0 ? 0xe0533d : 0xf0a030));
  }
  Dice far(107);
  std::vector<Vec2> orchard;
  for (int i = 0; i < 400 && orchard.size() < 30; ++i) {
    float side = i % 2 ? 1.0f : -1.0f;
    Vec2 p = toImage(beside(far, side, 40, 30, h), h);
    float x = p.x < 0 ? p.x + kSide * 0.45f : p.x - kMapWidth - kSide * 0.55f;
    if (std::fabs(x - side * 90) < 130 && std::fabs(p.y - h * 0.66f) < 80) continue;
    if (std::fabs(x + side * 80) < 80 && std::fabs(p.y - h * 0.4f) < 80) continue;
    orchard.push_back(p);
  }
  std::sort(orchard.begin(), orchard.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
  for (Vec2 p : orchard) paintTree(img, p, far.in(24, 34), kThemes[0]);
}

Image ground() {
  Painter img(kSegW, static_cast<int>(kMapGroundHeight), kSceneryScale);
  paintGround(img, false);
  return img.image();
}

Image groundSide(bool right) {
  Painter img(static_cast<int>(kSide), static_cast<int>(kMapGroundHeight), kSceneryScale, sideOrigin(right));
  paintGround(img, true);
  return img.image();
}

void paintPadlock(Image& img, Vec2 at, float s) {
  img.ring(at + Vec2{0, -s * 0.35f}, s * 0.42f, s * 0.16f, Fill(hexColor(0x9aa3ad)));
  img.fillRoundedRect(at + Vec2{-s * 0.62f, -s * 0.25f}, at + Vec2{s * 0.62f, s * 0.6f}, s * 0.16f,
                      Fill::linear(at - Vec2{0, s * 0.25f}, at + Vec2{0, s * 0.6f}, {{0, hexColor(0xffd45a)}, {1, hexColor(0xc77a12)}}));
  img.fillCircle(at + Vec2{0, s * 0.12f}, s * 0.12f, Fill(hexColor(0x5a3a08)));
}

Image node(NodeLook look) {
  const float px = kMapNodePx;
  Image img(kMapNodePx, kMapNodePx);
  Vec2 c{px * 0.5f, px * 0.5f};
  float r = px * 0.36f;
  if (look == NodeLook::Newest)
    img.fillCircle(c, px * 0.5f, Fill::radial(c, px * 0.5f, {{0.55f, hexColor(0xfff3a0, 0.85f)}, {1, hexColor(0xfff3a0, 0)}}));
  img.fillEllipse(c + Vec2{0, r * 0.9f}, {r * 1.05f, r * 0.4f}, Fill(hexColor(0x1b2a12, 0.35f)));
  bool locked = look == NodeLook::Locked;
  Fill rim = locked ? Fill::linear(c - Vec2{0, r}, c + Vec2{0, r}, {{0, hexColor(0xdfe3ea)}, {1, hexColor(0x7b8494)}})
                    : Fill::linear(c - Vec2{0, r}, c + Vec2{0, r}, {{0, hexColor(0xfff2a8)}, {0.5f, hexColor(0xf6b52e)}, {1, hexColor(0xa8620c)}});
  img.fillCircle(c, r, rim);
  std::vector<GradientStop> face = locked
                                       ? std::vector<GradientStop>{{0, hexColor(0x9aa3b3)}, {1, hexColor(0x566070)}}
                                       : look == NodeLook::Newest
                                             ? std::vector<GradientStop>{{0, hexColor(0xff9ad5)}, {1, hexColor(0xd6246e)}}
                                             : std::vector<GradientStop>{{0, hexColor(0x8fd0ff)}, {1, hexColor(0x2f62d8)}};
  img.fillCircle(c, r * 0.8f, Fill::radial(c + Vec2{-r * 0.3f, -r * 0.35f}, r * 1.3f, std::move(face)));
  img.ring(c, r * 0.8f, 2, Fill(hexColor(0x000000, 0.25f)));
  img.fillEllipse(c + Vec2{-r * 0.25f, -r * 0.48f}, {r * 0.42f, r * 0.18f}, Fill(hexColor(0xffffff, locked ? 0.3f : 0.5f)), -15);
  if (locked) paintPadlock(img, c + Vec2{r * 0.72f, r * 0.58f}, r * 0.36f);
  if (look == NodeLook::Newest) {
    const Image sparkle = drawStar(StarLook::Lit, static_cast<int>(r * 0.5f));
    for (Vec2 d : {Vec2{-0.95f, -0.8f}, Vec2{0.98f, -0.62f}}) {
      Vec2 at = c + d * r - Vec2{r * 0.25f, r * 0.25f};
      img.draw(sparkle, static_cast<int>(at.x), static_cast<int>(at.y));
    }
  }
  return img;
}

Image cloudCover(int width) {
  const float w = static_cast<float>(width), h = 960;
  Painter img(width, static_cast<int>(h), kSceneryScale);
  img.fillRoundedRect({0, 0}, {w, h}, 0, Fill(hexColor(0xf4f8ff, 0.55f)));
  Dice dice(3);
  const int puffs = static_cast<int>(30 * w / kMapWidth);
  for (int i = 0; i < puffs; ++i) paintPuff(img, {dice.in(-40, w + 40), dice.in(-40, h + 40)}, dice.in(100, 180), 1);
  return img.image();
}

void roundButtonBase(Image& img, float px, uint32_t top, uint32_t bottom) {
  Vec2 c{px * 0.5f, px * 0.5f};
  float r = px * 0.46f;
  img.fillCircle(c + Vec2{0, px * 0.03f}, r, Fill(hexColor(0x1b1240, 0.4f)));
  img.fillCircle(c, r, Fill::linear({0, 0}, {0, px}, {{0, hexColor(0xffffff)}, {1, hexColor(0xc9c3e8)}}));
  img.fillCircle(c, r * 0.86f, Fill::linear({0, 0}, {0, px}, {{0, hexColor(top)}, {1, hexColor(bottom)}}));
  img.fillEllipse(c + Vec2{0, -r * 0.48f}, {r * 0.55f, r * 0.22f}, Fill(hexColor(0xffffff, 0.35f)));
}

Image centerButton(int px) {
  Image img(px, px);
  float s = static_cast<float>(px);
  roundButtonBase(img, s, 0x6fd3ff, 0x2a7fe0);
  // A map pin.
  Vec2 c{s * 0.5f, s * 0.44f};
  float r = s * 0.2f;
  std::vector<Vec2> tip{c + Vec2{-r * 0.8f, r * 0.55f}, c + Vec2{0, r * 1.85f}, c + Vec2{r * 0.8f, r * 0.55f}};
  img.fillPolygon(tip, Fill(hexColor(0xff5a5a)));
  img.fillCircle(c, r, Fill::linear(c - Vec2{0, r}, c + Vec2{0, r}, {{0, hexColor(0xff8a7a)}, {1, hexColor(0xe02a3a)}}));
  img.fillCircle(c, r * 0.42f, Fill(hexColor(0xffffff)));
  return img;
}

Image rateButton(int px) {
  Image img(px, px);
  float s = static_cast<float>(px);
  roundButtonBase(img, s, 0xff9ad5, 0xd6246e);
  const int star = px * 7 / 10;
  img.draw(drawStar(StarLook::Lit, star), (px - star) / 2, (px - star) / 2);
  return img;
}

}  // namespace

float mapPathX(float y) {
  return kPathSwing * (0.76f * std::sin(kTwoPi * y / 900 + 0.6f) + 0.24f * std::sin(kTwoPi * y / 600 + 1.0f));
}

Vec2 mapNodeSpot(int i) {
  float y = kMapSegmentHeight / kMapNodesPerSegment * (i + 0.5f);
  return {mapPathX(y), y};
}

Image drawMapSegment(int variant) {
  return cachedArt("map.segment" + std::to_string(variant), [variant] { return segment(variant); });
}

Image drawMapGround() { return cachedArt("map.ground", ground); }

Image drawMapGrass() {
  return cachedArt("map.grass", [] {
    Image grass(4, 4);
    grass.clear(kSeamGrass);
    return grass;
  });
}

Image drawMapSide(int variant, bool right) {
  return cachedArt("map.side" + std::to_string(variant) + (right ? "r" : "l"), [=] { return segmentSide(variant, right); });
}

Image drawMapGroundSide(bool right) {
  return cachedArt(std::string("map.groundSide") + (right ? "r" : "l"), [=] { return groundSide(right); });
}

Image drawMapNode(NodeLook look) {
  return cachedArt("map.node" + std::to_string(static_cast<int>(look)), [look] { return node(look); });
}

Image drawCloudCover(int width) {
  return cachedArt("map.cloud" + std::to_string(width), [width] { return cloudCover(width); });
}

Image drawCenterButton(int px) {
  return cachedArt("map.center" + std::to_string(px), [px] { return centerButton(px); });
}

Image drawRateButton(int px) {
  return cachedArt("map.rate" + std::to_string(px), [px] { return rateButton(px); });
}

}  // namespace bh::content
