#include "art/anim/Lettering.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace bh::content {

namespace {

// Glyphs are strokes in units of the capital height, y up from the baseline.
using Stroke = std::vector<Vec2>;
struct Glyph {
  std::vector<Stroke> strokes;
  std::vector<Vec2> dots;
  float width = 0;
};

constexpr float kStroke = 0.25f;    // pen width
constexpr float kOutline = 0.075f;  // dark rim around the pen
constexpr float kGap = 0.07f;       // between letters
constexpr float kSlant = 0.1f;      // x shift per unit of height

// Elliptical arc, degrees counter-clockwise (either direction).
Stroke arc(Vec2 c, Vec2 r, float from, float to) {
  Stroke s;
  int n = std::max(3, static_cast<int>(std::fabs(to - from) / 20));
  for (int i = 0; i <= n; ++i) {
    float a = (from + (to - from) * i / n) * kDeg2Rad;
    s.push_back(c + Vec2{r.x * std::cos(a), r.y * std::sin(a)});
  }
  return s;
}

Stroke join(Stroke a, const Stroke& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Quadratic curve from a through the pull of control to b.
Stroke bend(Vec2 a, Vec2 control, Vec2 b) {
  Stroke s;
  for (int i = 0; i <= 6; ++i) {
    float t = i / 6.0f, u = 1 - t;
    s.push_back(a * (u * u) + control * (2 * u * t) + b * (t * t));
  }
  return s;
}

Glyph glyph(char c) {
  switch (c) {
    case 'B':
      return {{join(join(join(Stroke{{0, 0}, {0, 1}, {0.3f, 1}}, arc({0.3f, 0.76f}, {0.26f, 0.24f}, 90, -90)),
                         arc({0.34f, 0.26f}, {0.3f, 0.26f}, 90, -90)),
                    Stroke{{0, 0}}),
               {{0, 0.52f}, {0.32f, 0.52f}}},
              {},
              0.64f};
    case 'H': return {{{{0, 0}, {0, 1}}, {{0.7f, 0}, {0.7f, 1}}, {{0, 0.5f}, {0.7f, 0.5f}}}, {}, 0.7f};
    case 'b': return {{{{0, 0}, {0, 1}}, arc({0.3f, 0.33f}, {0.3f, 0.33f}, 0, 360)}, {}, 0.6f};
    case 'h':
      return {{{{0, 0}, {0, 1}}, join(bend({0, 0.36f}, {0.06f, 0.68f}, {0.3f, 0.68f}), bend({0.3f, 0.68f}, {0.56f, 0.68f}, {0.56f, 0.3f})),
               {{0.56f, 0.3f}, {0.56f, 0}}},
              {},
              0.56f};
    case 'l': return {{{{0, 0}, {0, 1}}}, {}, 0};
    case 'u': return {{join(Stroke{{0, 0.66f}, {0, 0.3f}}, arc({0.29f, 0.3f}, {0.29f, 0.3f}, 180, 360)), {{0.58f, 0.66f}, {0.58f, 0}}}, {}, 0.58f};
    case 'y':
      return {{{{0, 0.66f}, {0.3f, 0.06f}}, join(Stroke{{0.6f, 0.66f}}, bend({0.3f, 0}, {0.22f, -0.16f}, {0.06f, -0.14f}))}, {}, 0.6f};
    case 'G':
      return {{join(arc({0.46f, 0.5f}, {0.46f, 0.5f}, 42, 340), Stroke{{0.9f, 0.46f}, {0.56f, 0.46f}})}, {}, 0.92f};
    case 'N': return {{{{0, 0}, {0, 1}, {0.72f, 0}, {0.72f, 1}}}, {}, 0.72f};
    case 'P':
      return {{join(join(Stroke{{0, 0}, {0, 1}, {0.34f, 1}}, arc({0.34f, 0.73f}, {0.3f, 0.27f}, 90, -90)),
                    Stroke{{0, 0.46f}})},
              {},
              0.64f};
    case 'a':
      return {{arc({0.3f, 0.33f}, {0.3f, 0.33f}, 0, 360), {{0.6f, 0.68f}, {0.6f, 0.08f}, {0.66f, 0}}}, {}, 0.66f};
    case 'c': return {{arc({0.31f, 0.34f}, {0.31f, 0.34f}, 48, 312)}, {}, 0.58f};
    case 'e':
      return {{join(Stroke{{0.03f, 0.35f}, {0.63f, 0.35f}}, arc({0.33f, 0.34f}, {0.31f, 0.34f}, 0, 318))}, {}, 0.64f};
    case 'f':
      return {{join(Stroke{{0.18f, 0}}, bend({0.18f, 0.7f}, {0.18f, 1.0f}, {0.5f, 0.97f})), {{0, 0.62f}, {0.42f, 0.62f}}},
              {},
              0.5f};
    case 'i': return {{{{0, 0}, {0, 0.6f}}}, {{0, 0.9f}}, 0};
    case 'r': return {{{{0, 0}, {0, 0.68f}}, bend({0, 0.36f}, {0.06f, 0.68f}, {0.42f, 0.66f})}, {}, 0.42f};
    case 't':
      return {{join(Stroke{{0.18f, 0.94f}}, bend({0.18f, 0.2f}, {0.18f, 0}, {0.44f, 0.04f})), {{0, 0.64f}, {0.42f, 0.64f}}},
              {},
              0.44f};
    case '!': return {{{{0, 1}, {0, 0.34f}}}, {{0, 0.02f}}, 0};
    default: return {{}, {}, 0.4f};
  }
}

// A laid-out letter: its glyph and where its origin lands, in pixels.
struct Placed {
  Glyph glyph;
  Vec2 origin;
  float tilt;  // degrees
};

struct Layout {
  std::vector<Placed> letters;
  int width = 0, height = 0;
  float unit = 0;  // pixels per capital height
};

Layout layOut(std::string_view word, float capPx) {
  Layout l;
  l.unit = capPx;
  float pad = (kStroke * 0.5f + kOutline + 0.16f) * capPx;
  float x = pad, baseline = pad + 1.06f * capPx;
  for (size_t i = 0; i < word.size(); ++i) {
    Glyph g = glyph(word[i]);
    // Letters bounce and lean alternately: lettering that is having fun.
    float bounce = (i % 2 ? 0.05f : -0.03f) * capPx, tilt = i % 2 ? 3.0f : -3.0f;
    float w = g.width;
    l.letters.push_back({std::move(g), {x, baseline + bounce}, tilt});
    x += (w + kStroke + kGap) * capPx;
  }
  l.width = static_cast<int>(std::ceil(x - (kStroke + kGap) * capPx + kSlant * capPx + pad));
  l.height = static_cast<int>(std::ceil(baseline + 0.05f * capPx + pad));
  return l;
}

// Glyph point to image pixels: slanted, tilted about the letter's middle, y down.
Vec2 toPixels(const Placed& p, Vec2 u, float unit) {
  Vec2 centre{p.glyph.width * 0.5f, 0.5f};
  Vec2 q = rotate(u - centre, p.tilt) + centre;
  q.x += q.y * kSlant;
  return p.origin + Vec2{q.x * unit, -q.y * unit};
}

// Distance in pixels from every pixel centre to the nearest pen line (dots count as
// points). Every pass of the lettering is a threshold of this one field.
struct Field {
  int width, height;
  std::vector<float> d;
  float at(Vec2 p) const {
    // Bilinear, so the shifted passes stay smooth.
    float x = std::clamp(p.x - 0.5f, 0.0f, width - 1.0f), y = std::clamp(p.y - 0.5f, 0.0f, height - 1.0f);
    int x0 = std::min(static_cast<int>(x), width - 2), y0 = std::min(static_cast<int>(y), height - 2);
    float fx = x - x0, fy = y - y0;
    auto v = [&](int xx, int yy) { return d[static_cast<size_t>(yy) * width + xx]; };
    return lerp(lerp(v(x0, y0), v(x0 + 1, y0), fx), lerp(v(x0, y0 + 1), v(x0 + 1, y0 + 1), fx), fy);
  }
};

Field distanceField(const Layout& l, float reach) {
  Field f{l.width, l.height, std::vector<float>(static_cast<size_t>(l.width) * l.height, 1e9f)};
  for (const Placed& p : l.letters) {
    std::vector<std::pair<Vec2, Vec2>> segments;
    for (const Stroke& s : p.glyph.strokes)
      for (size_t i = 0; i < s.size(); ++i)
        segments.push_back({toPixels(p, s[i], l.unit), toPixels(p, s[i ? i - 1 : 0], l.unit)});
    for (Vec2 dot : p.glyph.dots) segments.push_back({toPixels(p, dot, l.unit), toPixels(p, dot, l.unit)});
    if (segments.empty()) continue;
    Vec2 lo = segments[0].first, hi = lo;
    for (auto& [a, b] : segments)
      for (Vec2 q : {a, b}) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
      }
    int x0 = std::max(0, static_cast<int>(lo.x - reach)), x1 = std::min(l.width, static_cast<int>(hi.x + reach) + 1);
    int y0 = std::max(0, static_cast<int>(lo.y - reach)), y1 = std::min(l.height, static_cast<int>(hi.y + reach) + 1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        float best = 1e18f;
        for (auto& [a, b] : segments) best = std::min(best, segmentDistanceSquared({x + 0.5f, y + 0.5f}, a, b));
        float& d = f.d[static_cast<size_t>(y) * l.width + x];
        d = std::min(d, std::sqrt(best));
      }
  }
  return f;
}

void paintPass(Image& img, const Field& field, Vec2 shift, float width, const Fill& fill) {
  float half = width * 0.5f;
  img.fillSdf({0, 0}, {static_cast<float>(img.width()), static_cast<float>(img.height())},
              [&](Vec2 p) { return field.at(p - shift) - half; }, fill);
}

}  // namespace

Image drawLettering(std::string_view word, const LetterColours& colours, float capPx) {
  Layout l = layOut(word, capPx);
  Image img(l.width, l.height);
  float pen = kStroke * capPx, rim = pen + 2 * kOutline * capPx;
  Field field = distanceField(l, rim * 0.5f + 0.1f * capPx + 2);
  Color o = colours.outline;
  // Each pass covers every letter before the next, so rims never cut into a neighbour.
  paintPass(img, field, {0.02f * capPx, 0.09f * capPx}, rim, Fill(Color{o.r * 0.5f, o.g * 0.5f, o.b * 0.5f, 0.45f}));
  paintPass(img, field, {}, rim, Fill(o));
  float top = l.height * 0.5f - 0.62f * capPx, bottom = l.height * 0.5f + 0.62f * capPx;
  paintPass(img, field, {}, pen,
            Fill::linear({0, top}, {0, bottom}, {{0, colours.top}, {0.5f, colours.middle}, {1, colours.bottom}}));
  // The gloss stays inside the pen: offset plus half its width is under half the pen.
  paintPass(img, field, {-0.02f * capPx, -0.045f * capPx}, pen * 0.3f, Fill(hexColor(0xffffff, 0.5f)));
  return img;
}

}  // namespace bh::content
