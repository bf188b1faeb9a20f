/*
 * Draws antialiased shapes into a CPU buffer of RGBA bytes, and composites, resizes, hashes and
 * saves such pictures. Each shape method gives paint a bounding box and a signed distance in
 * pixels, negative inside the shape; paint turns the distance at each pixel centre into coverage,
 * and blendPixel lays the fill's colour over the old pixel. Colour is stored unmultiplied by
 * alpha. The content hash is cached, so code that changes the pixels of an existing image must
 * reset hashKnown_.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bh {

namespace {
// Adding 0.5 rounds to nearest: 0.5 gives 127.5 and is stored as 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); }

Color mix(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) { return std::sqrt(segmentDistanceSquared(p, a, b)); }

struct Box {
  Vec2 min, max;
};

// No points would give an inside-out box, so callers turn empty input away first.
Box boundsOf(std::span<const Vec2> points, float pad) {
  Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (Vec2 p : points) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return {b.min - Vec2{pad, pad}, b.max + Vec2{pad, pad}};
}
}  // namespace

Fill Fill::linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
  Fill f;
  f.kind = Kind::Linear;
  f.from = from;
  f.to = to;
  f.stops = std::move(stops);
  return f;
}

Fill Fill::radial(Vec2 centre, float radius, std::vector<GradientStop> stops) {
  Fill f;
  f.kind = Kind::Radial;
  f.from = centre;
  f.radius = radius;
  f.stops = std::move(stops);
  return f;
}

// Stops must be in ascending t; a position before the first or after the last takes that end's
// colour. For a linear fill from (0, 0) to (10, 0), the point (2.5, 7) gives 25 / 100 = 0.25: only
// the distance along the line counts.
Color Fill::at(Vec2 p) const {
  if (kind == Kind::Solid || stops.empty()) return stops.empty() ? color : stops.front().color;
  float t;
  if (kind == Kind::Linear) {
    Vec2 d = to - from;
    float len2 = d.sqrLength();
    t = len2 > 0 ? dot(p - from, d) / len2 : 0;
  } else {
    t = radius > 0 ? distance(p, from) / radius : 0;
  }
  if (t <= stops.front().t) return stops.front().color;
  // Two neighbouring stops with the same t make a hard edge: t equal to theirs takes the earlier
  // colour, anything above starts from the later one.
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].t) {
      float span = stops[i].t - stops[i - 1].t;
      return mix(stops[i - 1].color, stops[i].color, span > 0 ? (t - stops[i - 1].t) / span : 1);
    }
  return stops.back().color;
}

Image::Image(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      data_(static_cast<size_t>(width_) * height_ * 4, 0) {}

// A buffer that does not hold exactly width * height * 4 bytes is dropped, leaving the members at
// their defaults.
Image::Image(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return;
  width_ = width;
  height_ = height;
  data_ = std::move(rgba);
}

Color Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Eight bytes a step: a level's scene hashes megabytes of pictures as it loads.
uint64_t Image::contentHash() const {
  if (hashKnown_) return hash_;
  // The size goes into the seed, so a 2x8 and a 4x4 picture with equal bytes start from different
  // values.
  uint64_t h = 1469598103934665603ull ^ (static_cast<uint64_t>(width_) << 32 | height_);
  size_t i = 0;
  for (; i + 8 <= data_.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, data_.data() + i, sizeof word);
    h = (h ^ word) * 0x9e3779b97f4a7c15ull;
    // Multiplication only carries bits upwards; the shift brings the high ones back down.
    h ^= h >> 29;
  }
  for (; i < data_.size(); ++i) h = (h ^ data_[i]) * 1099511628211ull;
  hash_ = h;
  hashKnown_ = true;
  return h;
}

void Image::clear(Color c) {
  hashKnown_ = false;
  for (size_t i = 0; i < data_.size(); i += 4) {
    data_[i] = toByte(c.r);
    data_[i + 1] = toByte(c.g);
    data_[i + 2] = toByte(c.b);
    data_[i + 3] = toByte(c.a);
  }
}

// Source-over blending without a bounds check: callers must clip x and y. Dividing by outA undoes
// the alpha weighting, so white at half coverage on a clear pixel is stored as full white with
// alpha 128, not as grey.
void Image::blendPixel(int x, int y, Color c, float coverage) {
  hashKnown_ = false;
  uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * 4];
  float sa = c.a * coverage;
  // Also avoids dividing by zero when both source and target are transparent.
  if (sa <= 0) return;
  float da = p[3] / 255.0f;
  float outA = sa + da * (1 - sa);
  float keep = da * (1 - sa);
  auto channel = [&](float s, uint8_t d) { return toByte((s * sa + d / 255.0f * keep) / outA); };
  p[0] = channel(c.r, p[0]);
  p[1] = channel(c.g, p[1]);
  p[2] = channel(c.b, p[2]);
  p[3] = toByte(outA);
}

// The box is widened by a pixel for the soft edge, then clipped to the image, which keeps
// blendPixel's index in range. Coverage falls from 1 at half a pixel inside the outline to 0 at
// half a pixel outside, so a centre 0.25 outside gets 0.25.
template <class Sdf>
void Image::paint(Vec2 boxMin, Vec2 boxMax, const Sdf& sdf, const Fill& fill) {
  int x0 = std::max(0, static_cast<int>(std::floor(boxMin.x)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor(boxMin.y)) - 1);
  int x1 = std::min(width_, static_cast<int>(std::ceil(boxMax.x)) + 1);
  int y1 = std::min(height_, static_cast<int>(std::ceil(boxMax.y)) + 1);
  bool solid = fill.kind == Fill::Kind::Solid;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      float coverage = clamp01(0.5f - sdf(p));
      if (coverage > 0) blendPixel(x, y, solid ? fill.color : fill.at(p), coverage);
    }
}

void Image::fillSdf(Vec2 boxMin, Vec2 boxMax, const std::function<float(Vec2)>& sdf,
                    const Fill& fill) {
  paint(boxMin, boxMax, sdf, fill);
}

void Image::fillCircle(Vec2 c, float r, const Fill& fill) {
  paint(c - Vec2{r, r}, c + Vec2{r, r}, [&](Vec2 p) { return distance(p, c) - r; }, fill);
}

void Image::fillEllipse(Vec2 c, Vec2 radii, const Fill& fill, float degrees) {
  // The larger radius on both axes leaves room for any rotation.
  float reach = std::max(radii.x, radii.y);
  paint(c - Vec2{reach, reach}, c + Vec2{reach, reach},
        [&](Vec2 p) {
          // Turning the point back lets the rest treat the ellipse as unrotated. The result
          // approximates the distance: with radii 4 and 2, the point (5, 0) gives l0 = 1.25 and l1
          // = 0.3125, hence 1.
          Vec2 q = rotate(p - c, -degrees);
          Vec2 k0{q.x / radii.x, q.y / radii.y};
          Vec2 k1{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)};
          float l1 = k1.length();
          // At the centre l1 goes to zero, so the division below cannot be used.
          if (l1 < 1e-6f) return -std::min(radii.x, radii.y);
          float l0 = k0.length();
          return l0 * (l0 - 1) / l1;
        },
        fill);
}

// The stroke is centred on r: radius 10 and width 4 cover 8 to 12.
void Image::ring(Vec2 c, float r, float width, const Fill& fill) {
  float reach = r + width;
  paint(c - Vec2{reach, reach}, c + Vec2{reach, reach},
        [&](Vec2 p) { return std::fabs(distance(p, c) - r) - width * 0.5f; }, fill);
}

void Image::fillPolygon(std::span<const Vec2> pts, const Fill& fill) {
  if (pts.size() < 3) return;
  Box b = boundsOf(pts, 0);
  paint(b.min, b.max,
        [&](Vec2 p) {
          float d = 1e9f;
          bool inside = false;
          for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Vec2 a = pts[j], e = pts[i];
            d = std::min(d, segmentDistance(p, a, e));
            // Even-odd test: each edge crossed to the right of p flips inside, so doubly enclosed
            // areas stay empty. The first condition also rules out horizontal edges, whose
            // division would be by zero.
            if ((e.y > p.y) != (a.y > p.y) && p.x < (a.x - e.x) * (p.y - e.y) / (a.y - e.y) + e.x)
              inside = !inside;
          }
          return inside ? -d : d;
        },
        fill);
}

void Image::fillRoundedRect(Vec2 min, Vec2 max, float radius, const Fill& fill) {
  Vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // A 10x4 box asked for radius 5 gets 2, which makes its ends half circles.
  radius = std::min({radius, half.x, half.y});
  paint(min, max,
        [&](Vec2 p) {
          // q is measured from the centre of the nearest corner's arc. With half extents 10 and
          // radius 4, a point 13 to the right of the centre has q = (7, -6) and distance 7 - 4 =
          // 3.
          Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
          Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
          return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        fill);
}

void Image::polyline(std::span<const Vec2> pts, float width, const Fill& fill) {
  if (pts.empty()) return;
  float half = width * 0.5f;
  Box b = boundsOf(pts, half);
  paint(b.min, b.max,
        [&](Vec2 p) {
          // Starting from the first point lets a single point draw a round dot. Taking the minimum
          // over all segments blends each pixel once, so joints of a translucent line do not
          // darken.
          float d = distance(p, pts[0]);
          for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, segmentDistance(p, pts[i - 1], pts[i]));
          return d - half;
        },
        fill);
}

void Image::line(Vec2 a, Vec2 b, float width, const Fill& fill) {
  Vec2 pts[] = {a, b};
  polyline(pts, width, fill);
}

void Image::clipToCircle(Vec2 centre, float radius) {
  hashKnown_ = false;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Same one-pixel edge as paint, but it only scales alpha; colours stay as they are.
      float keep = clamp01(0.5f - (distance({x + 0.5f, y + 0.5f}, centre) - radius));
      uint8_t& a = data_[(static_cast<size_t>(y) * width_ + x) * 4 + 3];
      if (keep < 1) a = toByte(a / 255.0f * keep);
    }
}

void Image::draw(const Image& src, int x, int y, float opacity) {
  for (int sy = 0; sy < src.height_; ++sy) {
    int dy = y + sy;
    if (dy < 0 || dy >= height_) continue;
    for (int sx = 0; sx < src.width_; ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= width_) continue;
      Color c = src.pixel(sx, sy);
      // Opacity takes the place of coverage, multiplying the source's own alpha.
      if (c.a > 0) blendPixel(dx, dy, c, opacity);
    }
  }
}

Image Image::resized(int width, int height) const {
  Image out(width, height);
  if (empty() || out.empty()) return out;
  float sx = static_cast<float>(width_) / width, sy = static_cast<float>(height_) / height;
  // Enough samples per axis that a shrink skips no source pixels: 100 to 30 is a ratio of 3.33, so
  // 4 by 4 samples; enlarging takes one.
  int taps = std::max(1, static_cast<int>(std::ceil(std::max(sx, sy))));
  auto fetch = [&](int x, int y) {
    Color c = pixel(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
    // Weighted by alpha, so the hidden colour of transparent pixels does not bleed into edges.
    return Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Color sum{0, 0, 0, 0};
      for (int ty = 0; ty < taps; ++ty)
        for (int tx = 0; tx < taps; ++tx) {
          // The final 0.5 converts from pixel edges to centres. When halving, output pixel 0
          // samples u = 0 and u = 1, exactly the first two source pixels.
          float u = (x + (tx + 0.5f) / taps) * sx - 0.5f, v = (y + (ty + 0.5f) / taps) * sy - 0.5f;
          // Near the edge u can be negative, where a plain cast would round towards zero; fetch
          // clamps the resulting index.
          int ix = static_cast<int>(std::floor(u)), iy = static_cast<int>(std::floor(v));
          float fx = u - ix, fy = v - iy;
          Color a = mix(fetch(ix, iy), fetch(ix + 1, iy), fx);
          Color b = mix(fetch(ix, iy + 1), fetch(ix + 1, iy + 1), fx);
          Color c = mix(a, b, fy);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
        }
      float n = static_cast<float>(taps * taps), a = sum.a / n;
      uint8_t* p = &out.data_[(static_cast<size_t>(y) * width + x) * 4];
      if (a > 0) {
        p[0] = toByte(sum.r / n / a);
        p[1] = toByte(sum.g / n / a);
        p[2] = toByte(sum.b / n / a);
      }
      p[3] = toByte(a);
    }
  return out;
}

bool Image::savePng(const std::string& path, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = "render: cannot write " + path + ": " + why;
    return false;
  };
  if (empty()) return fail("the image is empty");
  // The surface borrows data_ without copying it, so the buffer must outlive it; freeing the
  // surface leaves the pixels alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(data_.data()), width_,
                                                      height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return fail(SDL_GetError());
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return rc == 0 ? true : fail(IMG_GetError());
}

}  // namespace bh
