/*
 * Paints the pieces of the board's effects: small white particles of any size, and wide lightning
 * bolts in several fixed shapes. The public functions at the end hand cachedArt a key and a
 * painter, so whatever changes the picture, the size or the bolt's shape, has to be part of that
 * key. A bolt is built from jittered polylines, a trunk first and then forks that start on the
 * trunk's own points. Its jitter comes from one seeded stream, so the order of the draws is part
 * of the art.
 */
#include "art/paint/EffectArt.h"

#include <cstdint>
#include <string>
#include <vector>

#include "art/paint/ArtCache.h"

namespace bh::content {

namespace {

constexpr int kBoltPixelsWide = 992, kBoltPixelsHigh = 128;

// Small fixed generator: the bolt's shape is art, the same in every run.
struct Jitter {
  uint32_t state;
  // Gives −1 up to but not including 1: the top 24 bits, which a float holds exactly, become 0 to
  // 1 and are then stretched. The low bits of such a generator repeat quickly, so they are
  // dropped.
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
  }
};

// Returns segments + 1 points. The ends are exact, so a trunk meets both sides of the picture and
// a fork starts right on its trunk.
std::vector<Vec2> boltPath(Jitter& jitter, Vec2 from, Vec2 to, int segments, float sway) {
  std::vector<Vec2> points{from};
  for (int i = 1; i < segments; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segments);
    Vec2 p = from + (to - from) * t;
    // Braces evaluate left to right, so x takes its number before y. The trunk's points lie 38
    // pixels apart and shift sideways by less than 8, so they never double back.
    points.push_back({p.x + jitter.next() * sway * 0.3f, p.y + jitter.next() * sway});
  }
  points.push_back(to);
  return points;
}

// Glow, body and white core, so the bolt reads on any background.
void strokeBolt(Image& img, const std::vector<Vec2>& path, float width) {
  // Widest first, as each stroke covers the middle of the one before: the trunk's width of 6.4
  // gives about 20, 11 and 4.5 pixels.
  img.polyline(path, width * 3.2f, Fill(hexColor(0x4fc3ff, 0.22f)));
  img.polyline(path, width * 1.7f, Fill(hexColor(0x8fe3ff, 0.7f)));
  img.polyline(path, width * 0.7f, Fill(hexColor(0xffffff)));
}

Image paintBolt(int shape) {
  float w = kBoltPixelsWide, h = kBoltPixelsHigh, mid = h * 0.5f;
  Image img(kBoltPixelsWide, kBoltPixelsHigh);
  img.fillEllipse({w * 0.5f, mid}, {w * 0.5f, h * 0.32f},
                  Fill::radial({w * 0.5f, mid}, w * 0.5f,
                               {{0, hexColor(0x9be7ff, 0.28f)}, {1, hexColor(0x9be7ff, 0)}}));
  // The + 1 keeps shape 0 from seeding with 0, and the odd factor gives every shape its own seed.
  Jitter jitter{0x9e3779b9u * static_cast<uint32_t>(shape + 1)};
  std::vector<Vec2> trunk = boltPath(jitter, {0, mid}, {w, mid}, 26, h * 0.2f);
  strokeBolt(img, trunk, h * 0.05f);
  // Forks leave the trunk and die out towards the top or bottom edge.
  for (size_t i = 3; i + 3 < trunk.size(); i += 4) {
    Vec2 start = trunk[i];
    float up = jitter.next() < 0 ? -1.0f : 1.0f;
    // The tip lies 56 pixels above or below the middle, at about 8 or 120 of 128, so it stays
    // inside the picture.
    Vec2 end{start.x + jitter.next() * w * 0.06f, mid + up * h * 0.44f};
    strokeBolt(img, boltPath(jitter, start, end, 5, h * 0.05f), h * 0.022f);
  }
  return img;
}

std::string key(const char* name, int px) { return std::string("effect.") + name + "@" + std::to_string(px); }

Image shard(int px) {
  Image img(px, px);
  float s = static_cast<float>(px);
  std::vector<Vec2> chip{{s * 0.12f, s * 0.3f}, {s * 0.62f, s * 0.1f}, {s * 0.9f, s * 0.58f},
                         {s * 0.55f, s * 0.9f}, {s * 0.3f, s * 0.72f}};
  // Lit from the top-left like the balls, so a tinted chip reads as a piece of one.
  img.fillPolygon(chip, Fill::linear({s * 0.2f, s * 0.2f}, {s * 0.8f, s * 0.85f},
                                     {{0, hexColor(0xffffff)}, {1, hexColor(0x9a9a9a)}}));
  img.line({s * 0.22f, s * 0.32f}, {s * 0.58f, s * 0.18f}, s * 0.08f, Fill(hexColor(0xffffff, 0.9f)));
  return img;
}

Image spark(int px) {
  Image img(px, px);
  float s = static_cast<float>(px);
  Vec2 c{s * 0.5f, s * 0.5f};
  std::vector<Vec2> star;
  for (int i = 0; i < 8; ++i) {
    // Even corners reach out and odd ones stay near the centre, which makes four points at 0, 90,
    // 180 and 270 degrees.
    float d = (i % 2 ? 0.1f : 0.48f) * s;
    star.push_back(c + rotate({d, 0}, i * 45.0f));
  }
  img.fillCircle(c, s * 0.3f, Fill::radial(c, s * 0.3f, {{0, hexColor(0xffffff, 0.6f)}, {1, hexColor(0xffffff, 0)}}));
  img.fillPolygon(star, Fill(hexColor(0xffffff)));
  return img;
}

Image glow(int px) {
  Image img(px, px);
  float r = px * 0.5f;
  Vec2 c{r, r};
  img.fillCircle(c, r - 0.5f,
                 Fill::radial(c, r - 0.5f,
                              {{0, hexColor(0xffffff, 0.95f)}, {0.35f, hexColor(0xffffff, 0.55f)}, {1, hexColor(0xffffff, 0)}}));
  return img;
}

}  // namespace

Image drawShard(int px) { return cachedArt(key("shard", px), [&] { return shard(px); }); }
Image drawSpark(int px) { return cachedArt(key("spark", px), [&] { return spark(px); }); }
Image drawGlow(int px) { return cachedArt(key("glow", px), [&] { return glow(px); }); }

Image drawLightningBolt(int shape) {
  return cachedArt("board.bolt" + std::to_string(shape), [shape] { return paintBolt(shape); });
}

}  // namespace bh::content
