#include "art/paint/EffectArt.h"

#include <string>
#include <vector>

#include "art/paint/ArtCache.h"

namespace bh::content {

namespace {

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

}  // namespace bh::content
