/*
 * Turns scene elements given in fractions of a portrait frame into pixels of an image. The
 * constructor works out the frame's pixel size from the image and its reach; at() then maps points
 * and length() maps sizes, and the painting methods build on those two. Lengths in both directions
 * scale with the frame's height, so shapes are not stretched when its proportions change. Each
 * call paints straight over what is there, so the caller's order decides what lies in front.
 * Randomness comes from hashUnit alone, which depends on nothing but its arguments.
 */
#include "art/paint/ScenePainter.h"

#include <cmath>
#include <cstdint>

namespace bh::content {

namespace {

// A fixed pseudo-random sequence: the art must be the same on every run.
float hashUnit(int i, int salt) {
  // Unsigned arithmetic wraps by definition, so the mixing gives the same bits on every platform.
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  // Keeps 24 bits, as many as a float holds exactly; the result runs from 0 to 1 with both ends
  // possible.
  return (h & 0xffffff) / static_cast<float>(0xffffff);
}

Color opaque(Color c) { return {c.r, c.g, c.b, 1}; }

// Overlapping parts painted opaque on their own layer, then blended once at the colour's alpha.
template <class Paint>
void blendOnce(Image& img, Vec2 centre, Vec2 half, float alpha, Paint&& paint) {
  // Half sizes are rounded up with 2 pixels to spare for soft edges. Whatever paint draws beyond
  // them is cut off, so half must cover the whole shape.
  int hw = static_cast<int>(std::ceil(half.x)) + 2, hh = static_cast<int>(std::ceil(half.y)) + 2;
  Image layer(2 * hw, 2 * hh);
  paint(layer, Vec2{static_cast<float>(hw), static_cast<float>(hh)});
  // Blending the finished layer once keeps the alpha even: two overlapping parts painted directly
  // at 0.5 would reach 0.75 where they meet.
  img.draw(layer, static_cast<int>(std::lround(centre.x)) - hw, static_cast<int>(std::lround(centre.y)) - hh, alpha);
}

}  // namespace

Skyline rollingHills(float base, float amplitude, float waves, float phase) {
  // The weights 0.7 and 0.3 add up to 1, so the line never leaves base ± amplitude, which scenes
  // rely on when choosing floors. The captures are copies, as the function outlives this call.
  return [=](float x) {
    return base + amplitude * (std::sin(x * waves * 2 * kPi + phase) * 0.7f + std::sin(x * waves * 4.3f * kPi + phase * 2) * 0.3f);
  };
}

Skyline hump(float line, float centre, float halfWidth, float height) {
  return [=](float x) {
    float t = (x - centre) / halfWidth;
    // Besides ending the hump, this keeps 1 - t * t from going negative, where pow with a
    // fractional exponent gives NaN.
    if (std::fabs(t) >= 1) return line;
    // Subtracted because y grows downwards. The exponent below 1 makes the top broad and the sides
    // steep: halfway to the edge the hump still has 0.75^0.7, about 0.82, of its height.
    return line - height * std::pow(1 - t * t, 0.7f);
  };
}

// Keeps a reference to the image, which must outlive the painter. Dividing by the reach recovers
// the frame: 486 pixels with 0.4 at each side is a frame 270 wide.
ScenePainter::ScenePainter(Image& img, SceneReach reach)
    : img_(img),
      reach_(reach),
      w_(static_cast<float>(img.width()) / (1 + 2 * reach.sides)),
      h_(static_cast<float>(img.height()) / (1 + reach.top + reach.bottom)) {}

// With a reach of 0.4 at the sides and a frame 270 wide, x = 0 lands on pixel 108 and x = -0.4 on
// pixel 0.
Vec2 ScenePainter::at(Vec2 fraction) const { return {(fraction.x + reach_.sides) * w_, (fraction.y + reach_.top) * h_}; }

std::vector<float> ScenePainter::beyondFrame(float step, int salt) const {
  std::vector<float> places;
  // Empty without a side reach. With step 0.42 and a reach of 1, the middles 0.21 and 0.63 qualify
  // and 1.05 does not, giving two places a side. A larger reach adds places without moving the
  // earlier ones.
  for (int i = 0; (i + 0.5f) * step < reach_.sides; ++i) {
    // The shift is at most a quarter step either way, so places stay in order and at least half a
    // step apart. Both sides use the same one, as mirror images.
    float out = (i + 0.5f + (hashUnit(i, salt) - 0.5f) * 0.5f) * step;
    places.push_back(-out);
    places.push_back(1 + out);
  }
  return places;
}

void ScenePainter::sky(std::vector<GradientStop> stops) {
  // One colour a row: the gradient is vertical, and the sky is the largest layer.
  Fill gradient = Fill::linear(at({0, 0}), at({0, 1}), std::move(stops));
  float width = static_cast<float>(img_.width());
  for (int y = 0; y < img_.height(); ++y) {
    float fy = static_cast<float>(y);
    // Takes the colour at the middle of the row. The rows cover the whole image, while the
    // gradient's 0 and 1 stay at the frame's top and bottom.
    img_.fillRoundedRect({0, fy}, {width, fy + 1}, 0, Fill(gradient.at({0, fy + 0.5f})));
  }
}

void ScenePainter::glow(Vec2 centre, float radius, Color colour) {
  Vec2 c = at(centre);
  float r = length(radius);
  // Alpha drops to 45% by 0.4 of the radius, then tails off slowly. The last stop keeps the colour
  // and clears only the alpha, so the fade does not darken.
  img_.fillCircle(c, r, Fill::radial(c, r, {{0, colour}, {0.4f, Color{colour.r, colour.g, colour.b, colour.a * 0.45f}},
                                            {1, Color{colour.r, colour.g, colour.b, 0}}}));
}

void ScenePainter::rays(Vec2 centre, float reach, float fromDegrees, float toDegrees, int count, Color colour) {
  Vec2 c = at(centre);
  float r = length(reach), step = (toDegrees - fromDegrees) / count * kDeg2Rad, from = fromDegrees * kDeg2Rad;
  Fill fade = Fill::radial(c, r, {{0, colour}, {1, Color{colour.r, colour.g, colour.b, 0}}});
  // Each ray takes the middle part of its share of the fan, so gaps of sky stay between;
  // the angle to the nearest ray's side times the radius is the edge distance.
  img_.fillSdf(c - Vec2{r, r}, c + Vec2{r, r}, [&](Vec2 p) {
    Vec2 d = p - c;
    float u = (std::atan2(d.y, d.x) - from) / step;
    // Outside the fan, any positive distance means unpainted; r is large enough to leave no soft
    // edge there.
    if (u < 0 || u >= count) return r;
    float share = u - std::floor(u);
    // Negative inside a ray, which fills 0.25 to 0.6 of its share: at 0.4 the larger term is
    // -0.15, at 0.7 it is 0.1. For 20 to 80 degrees and 4 rays, each share is 15 degrees and each
    // ray 5.25.
    return std::max(0.25f - share, share - 0.6f) * step * d.length();
  }, fade);
}

void ScenePainter::disc(Vec2 centre, float radius, Color colour) { img_.fillCircle(at(centre), length(radius), Fill(colour)); }

void ScenePainter::moon(Vec2 centre, float radius, Color colour) {
  disc(centre, radius, colour);
  const float seas[][3] = {{-0.3f, -0.2f, 0.28f}, {0.3f, 0.25f, 0.22f}, {-0.05f, 0.45f, 0.14f}};
  Color sea = hexColor(0x8a86b8, 0.22f);
  // Radius is a fraction of the height but x of the width, so the sideways offset is multiplied by
  // h_ / w_; without it the seas would crowd towards the middle.
  for (const auto& s : seas) disc(centre + Vec2{s[0] * radius * h_ / w_, s[1] * radius}, s[2] * radius, sea);
}

void ScenePainter::scatter(int count, Vec2 from, Vec2 to, float minRadius, float maxRadius, Color colour, int salt) {
  for (int i = 0; i < count; ++i) {
    // Each dot uses four sequences, salt to salt + 3, for x, y, alpha and radius. Calls whose
    // salts are less than 4 apart share some of them.
    Vec2 p{lerp(from.x, to.x, hashUnit(i, salt)), lerp(from.y, to.y, hashUnit(i, salt + 1))};
    Color c = colour;
    c.a *= 0.45f + 0.55f * hashUnit(i, salt + 2);
    disc(p, lerp(minRadius, maxRadius, hashUnit(i, salt + 3)), c);
  }
}

void ScenePainter::cloud(Vec2 centre, float width, Color colour, Color shade) {
  const float puffs[][3] = {{-0.32f, -0.08f, 0.17f}, {-0.1f, -0.2f, 0.23f}, {0.15f, -0.16f, 0.2f}, {0.34f, -0.05f, 0.13f}};
  float cw = length(width);
  // The box just holds the puffs: the tallest reaches 0.2 + 0.23 = 0.43 of the width above the
  // centre, under the 0.45 given. A higher puff needs a larger box.
  blendOnce(img_, at(centre), {cw * 0.55f, cw * 0.45f}, colour.a, [&](Image& layer, Vec2 c) {
    for (const auto& p : puffs) layer.fillCircle(c + Vec2{p[0], p[1]} * cw, p[2] * cw, Fill(opaque(colour)));
    layer.fillRoundedRect(c + Vec2{-0.4f, -0.1f} * cw, c + Vec2{0.4f, 0.06f} * cw, 0.08f * cw, Fill(opaque(colour)));
    if (shade.a > 0) layer.fillEllipse(c + Vec2{0, 0.05f} * cw, Vec2{0.34f, 0.035f} * cw, Fill(shade));
  });
}

void ScenePainter::streak(Vec2 centre, float width, Color colour) {
  float sw = length(width);
  blendOnce(img_, at(centre), {sw * 0.5f, sw * 0.08f}, colour.a, [&](Image& layer, Vec2 c) {
    layer.fillEllipse(c, {sw * 0.5f, sw * 0.035f}, Fill(opaque(colour)));
    layer.fillEllipse(c + Vec2{sw * 0.1f, -sw * 0.035f}, {sw * 0.26f, sw * 0.04f}, Fill(opaque(colour)));
  });
}

void ScenePainter::mist(float top, float bottom, Color colour) {
  Color clear{colour.r, colour.g, colour.b, 0};
  float from = at({0, top}).y, to = at({0, bottom}).y;
  img_.fillRoundedRect({0, from}, {static_cast<float>(img_.width()), to}, 0,
                       Fill::linear({0, from}, {0, to}, {{0, clear}, {0.5f, colour}, {1, clear}}));
}

void ScenePainter::land(const Skyline& line, const Fill& fill, float floor) {
  // The line and its slope per pixel column; the vertical distance scaled by the slope is
  // close to the edge distance, so steep sides stay smooth.
  int columns = img_.width();
  std::vector<float> ys(columns), slopes(columns);
  float crest = static_cast<float>(img_.height());
  for (int x = 0; x < columns; ++x) {
    // The inverse of at() for the middle of a pixel column, with step half a pixel.
    float fx = (x + 0.5f) / w_ - reach_.sides, step = 0.5f / w_;
    ys[x] = at({0, line(fx)}).y;
    // The rise over one whole pixel, in pixels, and so the slope itself.
    slopes[x] = (line(fx + step) - line(fx - step)) * h_;
    crest = std::min(crest, ys[x]);
  }
  float floorY = at({0, floor}).y;
  // Starts a pixel above the highest crest for its soft edge; skipping the empty sky above saves
  // work.
  img_.fillSdf({0, crest - 1}, {static_cast<float>(columns), floorY}, [&](Vec2 p) {
    int x = std::clamp(static_cast<int>(p.x), 0, columns - 1);
    // With a slope of 3, a point 3 pixels above the line is only about 3 / 3.16 = 0.95 from the
    // edge.
    float edge = (ys[x] - p.y) / std::sqrt(1 + slopes[x] * slopes[x]);
    // The larger of two distances is negative only where both are, so this paints below the line
    // and above the floor.
    return std::max(edge, p.y - floorY);
  }, fill);
}

void ScenePainter::ripples(float x, float top, float bottom, float width, Color colour) {
  const int rows = 9;
  for (int i = 0; i < rows; ++i) {
    float t = i / static_cast<float>(rows - 1);
    // Squaring t crowds the lines near the top: the middle one lies a quarter of the way down.
    float y = lerp(top, bottom, t * t), half = width * (1 - 0.55f * t) * (0.45f + 0.55f * hashUnit(i, 41)) * 0.5f;
    float shift = (hashUnit(i, 43) - 0.5f) * width * 0.3f;
    Vec2 a = at({x, y}) + Vec2{length(shift - half), 0}, b = at({x, y}) + Vec2{length(shift + half), 0};
    img_.line(a, b, std::max(1.0f, length(0.003f + 0.003f * t)), Fill(colour));
  }
}

void ScenePainter::pond(Vec2 centre, float width, Color water, Color shine) {
  Vec2 c = at(centre);
  float r = length(width) * 0.5f;
  // This pale ellipse is 6% wider and 20% taller than the water painted over it, leaving a rim
  // that is visible all round.
  img_.fillEllipse(c, {r * 1.06f, r * 0.24f}, Fill(hexColor(0xe8f5c8, 0.8f)));
  img_.fillEllipse(c, {r, r * 0.2f}, Fill::linear(c - Vec2{0, r * 0.2f}, c + Vec2{0, r * 0.2f}, {{0, water}, {1, opaque(shine)}}));
  for (float d : {-0.4f, 0.15f}) img_.line(c + Vec2{(d - 0.15f) * r, d * 0.2f * r}, c + Vec2{(d + 0.15f) * r, d * 0.2f * r},
                                           std::max(1.0f, r * 0.03f), Fill(shine));
}

void ScenePainter::isle(Vec2 top, float width, Color grass, Color rock) {
  const Vec2 underside[] = {{-0.5f, 0}, {0.5f, 0}, {0.3f, 0.14f}, {0.08f, 0.3f}, {-0.02f, 0.42f}, {-0.16f, 0.26f}, {-0.36f, 0.12f}};
  // The rock goes first so the wider, rounded grass bar covers its flat upper edge.
  polygon(top, width, underside, Fill(rock));
  Vec2 t = at(top);
  float w = length(width);
  img_.fillRoundedRect(t + Vec2{-0.53f, -0.05f} * w, t + Vec2{0.53f, 0.05f} * w, 0.05f * w, Fill(grass));
}

void ScenePainter::polygon(Vec2 base, float scale, std::span<const Vec2> shape, const Fill& fill) {
  std::vector<Vec2> pts;
  pts.reserve(shape.size());
  Vec2 origin = at(base);
  for (Vec2 p : shape) pts.push_back(origin + p * length(scale));
  img_.fillPolygon(pts, fill);
}

void ScenePainter::pine(Vec2 base, float height, Color colour) {
  // Three tiers over a short trunk, half as wide as tall; painted one by one, as a single
  // outline costs its every edge at every pixel.
  const float tiers[][3] = {{-1, -0.64f, 0.16f}, {-0.78f, -0.36f, 0.25f}, {-0.52f, -0.08f, 0.31f}};
  Fill fill(colour);
  for (const auto& t : tiers) {
    // Each tier is a tip, a bottom and a half width. A lower tier's tip starts above the bottom of
    // the one before, so they overlap; a translucent colour would show darker there.
    const Vec2 shape[] = {{0, t[0]}, {t[2], t[1]}, {-t[2], t[1]}};
    polygon(base, height, shape, fill);
  }
  Vec2 foot = at(base);
  float s = length(height);
  img_.fillRoundedRect(foot + Vec2{-0.04f, -0.1f} * s, foot + Vec2{0.04f, 0} * s, 0, fill);
}

void ScenePainter::roundTree(Vec2 base, float height, Color colour) {
  Vec2 foot = at(base);
  float s = length(height);
  img_.fillRoundedRect(foot + Vec2{-0.06f, -0.45f} * s, foot + Vec2{0.06f, 0} * s, 0.03f * s, Fill(colour));
  img_.fillCircle(foot + Vec2{0, -0.68f} * s, 0.32f * s, Fill(colour));
  img_.fillCircle(foot + Vec2{-0.2f, -0.5f} * s, 0.22f * s, Fill(colour));
  img_.fillCircle(foot + Vec2{0.21f, -0.52f} * s, 0.24f * s, Fill(colour));
}

void ScenePainter::palm(Vec2 base, float height, float lean, Color colour) {
  Vec2 foot = at(base);
  float s = length(height);
  Vec2 top = foot + Vec2{lean, -1} * s;
  std::vector<Vec2> trunk;
  for (int i = 0; i <= 6; ++i) {
    float t = i / 6.0f;
    // Leaning with t squared makes the trunk leave the ground upright and bend more towards the
    // crown, ending exactly at top.
    trunk.push_back(foot + Vec2{lean * t * t, -t} * s);
  }
  img_.polyline(trunk, std::max(1.5f, 0.05f * s), Fill(colour));
  const float leaves[] = {-160, -125, -60, -20, 15, 160};
  for (float a : leaves) {
    Vec2 dir = rotate({1, 0}, -a);
    // A leaf's centre is 0.26 out and its half length 0.28, so its inner end crosses the crown and
    // the leaves join there.
    img_.fillEllipse(top + Vec2{dir.x * 0.26f, -dir.y * 0.26f + 0.06f} * s, {0.28f * s, 0.05f * s}, Fill(colour), a);
  }
}

void ScenePainter::castle(Vec2 base, float height, Color colour) {
  Fill fill(colour);
  Vec2 foot = at(base);
  float s = length(height);
  auto block = [&](float x0, float y0, float x1, float y1) {
    img_.fillRoundedRect(foot + Vec2{x0, y0} * s, foot + Vec2{x1, y1} * s, 0, fill);
  };
  auto roof = [&](float x, float y, float half, float rise) {
    const Vec2 shape[] = {{x - half, y}, {x + half, y}, {x, y - rise}};
    polygon(base, height, shape, fill);
  };
  block(-0.5f, -0.42f, 0.5f, 0);
  // Six battlements from -0.34 to 0.37, which fits between the towers' inner sides at ±0.38.
  for (int i = 0; i < 6; ++i) block(-0.34f + i * 0.13f, -0.5f, -0.28f + i * 0.13f, -0.42f);
  block(-0.16f, -0.78f, 0.16f, 0);
  roof(0, -0.78f, 0.22f, 0.3f);
  for (float x : {-0.5f, 0.5f}) {
    block(x - 0.12f, -0.66f, x + 0.12f, 0);
    roof(x, -0.66f, 0.17f, 0.26f);
  }
  // Starts inside the keep's roof, whose tip is at 0.78 + 0.3 = 1.08, so pole and roof join. The
  // castle thus rises to 1.22 times its given height.
  img_.line(foot + Vec2{0, -1.06f} * s, foot + Vec2{0, -1.22f} * s, std::max(1.0f, 0.025f * s), fill);
  const Vec2 pennant[] = {{0, -1.22f}, {0.16f, -1.18f}, {0, -1.13f}};
  polygon(base, height, pennant, fill);
}

void ScenePainter::bird(Vec2 centre, float span, Color colour) {
  Vec2 c = at(centre);
  float s = length(span) * 0.5f;
  const Vec2 wing[] = {c + Vec2{-s, -0.35f * s}, c + Vec2{-0.5f * s, -0.45f * s}, c,
                       c + Vec2{0.5f * s, -0.45f * s}, c + Vec2{s, -0.35f * s}};
  // The minimum keeps small birds visible: a span of 0.02 in a frame 480 high would give a line
  // only 0.58 pixels thick.
  img_.polyline(wing, std::max(1.0f, 0.12f * s), Fill(colour));
}

}  // namespace bh::content
