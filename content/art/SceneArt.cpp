/*
 * Paints the backgrounds, borders, badge and icons in code, as layers of simple shapes in pixel
 * coordinates with y running down. Each draw function hands a painter to cachedArt, which runs it
 * on the first request and returns the stored image after that. The painters take no outside state
 * and use a fixed hash instead of a random generator, so a stored image equals a fresh one. Within
 * a painter the order of calls is the depth order, back to front.
 */
#include "content/art/SceneArt.h"

#include <cmath>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/DragonArt.h"

namespace bh::content {

namespace {
// Backgrounds are soft; a half-resolution texture scaled up by the GPU looks the same.
constexpr int kBgWidth = 270, kBgHeight = 480;

struct Palette {
  Color top, middle, bottom, glow, hillFar, hillNear, speck;
};

// The row number is the background index. background() also tests for 1 and 2 by number, so moving
// a row means changing those tests too.
const Palette kPalettes[kBackgroundCount] = {
    {hexColor(0x8fd3ff), hexColor(0xc7ecff), hexColor(0xe9fbe8), hexColor(0xffffff, 0.55f),
     hexColor(0xa8e0b8), hexColor(0x7ccf9a), hexColor(0xffffff, 0.35f)},
    {hexColor(0xffb38a), hexColor(0xffd6b8), hexColor(0xf6d9f2), hexColor(0xfff2c2, 0.7f),
     hexColor(0xe6b3d9), hexColor(0xc99ad6), hexColor(0xfff4e0, 0.35f)},
    {hexColor(0x2b2f6b), hexColor(0x4c4a8f), hexColor(0x7a73b8), hexColor(0xd6d9ff, 0.4f),
     hexColor(0x5a5799), hexColor(0x433f7e), hexColor(0xffffff, 0.55f)},
};

// A fixed pseudo-random sequence: the art must be the same on every run.
float hashUnit(int i, int salt) {
  // Unsigned arithmetic wraps, so the mixing is well defined. The low 24 bits fit a float exactly
  // and give 0 to 1, both ends included; i and salt both 0 give exactly 0, which puts the first
  // speck of background 0 on the left edge.
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return (h & 0xffffff) / static_cast<float>(0xffffff);
}

// Rolling hills: everything below a wavy line. Slopes are gentle, so the vertical
// distance to the line serves as the edge distance.
void paintHills(Image& img, Color colour, float baseY, float amplitude, float phase) {
  float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
  auto ground = [&](float x) {
    return baseY + amplitude * (std::sin(x / w * 5.0f + phase) * 0.6f + std::sin(x / w * 11.0f + phase * 2) * 0.25f);
  };
  // The distance is negative below the line, which is the inside. The two waves add up to at most
  // 0.85 of the amplitude, so a box starting one whole amplitude above baseY never cuts a crest.
  img.fillSdf({0, baseY - amplitude}, {w, h}, [&](Vec2 p) { return ground(p.x) - p.y; }, Fill(colour));
}

void paintCloud(Image& img, Vec2 at, float s, Color colour) {
  const Vec2 puffs[] = {{-0.9f, 0.15f}, {-0.35f, -0.2f}, {0.25f, -0.3f}, {0.85f, 0.05f}, {0, 0.2f}};
  // No puff reaches further than 1.35 s from the centre, so the 1.5 s half size holds them all.
  // For s = 24.3 the half is 37 + 1 = 38 pixels and the furthest puff edge is at about 33.
  const float radii[] = {0.45f, 0.6f, 0.7f, 0.5f, 0.55f};
  // Puffs are drawn opaque, then the whole cloud blends once, so overlaps do not show.
  int half = static_cast<int>(std::ceil(1.5f * s)) + 1;
  Image cloud(2 * half, 2 * half);
  Vec2 centre{static_cast<float>(half), static_cast<float>(half)};
  for (int i = 0; i < 5; ++i) cloud.fillCircle(centre + puffs[i] * s, radii[i] * s, Fill(Color{colour.r, colour.g, colour.b, 1}));
  img.draw(cloud, static_cast<int>(at.x) - half, static_cast<int>(at.y) - half, colour.a);
}

Image background(int index) {
  const Palette& p = kPalettes[index];
  Image img(kBgWidth, kBgHeight);
  float w = kBgWidth, h = kBgHeight;
  img.fillRoundedRect({0, 0}, {w, h}, 0,
                      Fill::linear({0, 0}, {0, h}, {{0, p.top}, {0.55f, p.middle}, {1, p.bottom}}));
  Vec2 glowAt = index == 1 ? Vec2{w * 0.7f, h * 0.3f} : index == 2 ? Vec2{w * 0.25f, h * 0.16f} : Vec2{w * 0.2f, h * 0.1f};
  // The outer stop keeps the glow's own colour at zero alpha, so only the opacity fades.
  img.fillCircle(glowAt, w * 0.45f, Fill::radial(glowAt, w * 0.45f, {{0, p.glow}, {1, Color{p.glow.r, p.glow.g, p.glow.b, 0}}}));
  if (index == 2) img.fillCircle(glowAt, w * 0.07f, Fill(hexColor(0xfdf6d8, 0.9f)));
  // Each property draws with a salt of its own, since a shared salt would tie two of them
  // together. Centres stay in the top three quarters, above the hills, which are painted later.
  // Background 2 gets small specks of radius 0.6 to 1.8, the others soft discs of 3 to 12.
  for (int i = 0; i < 26; ++i) {
    Vec2 at{hashUnit(i, index) * w, hashUnit(i, index + 7) * h * 0.75f};
    float size = index == 2 ? 0.6f + hashUnit(i, 3) * 1.2f : 3 + hashUnit(i, 5) * 9;
    Color c = p.speck;
    c.a *= 0.4f + 0.6f * hashUnit(i, 11);
    img.fillCircle(at, size, Fill(c));
  }
  if (index != 2) {
    paintCloud(img, {w * 0.28f, h * 0.24f}, w * 0.09f, hexColor(0xffffff, 0.55f));
    paintCloud(img, {w * 0.78f, h * 0.45f}, w * 0.07f, hexColor(0xffffff, 0.4f));
  }
  paintHills(img, p.hillFar, h * 0.8f, h * 0.035f, index * 1.7f);
  paintHills(img, p.hillNear, h * 0.88f, h * 0.03f, index * 2.3f + 1);
  return img;
}

Image wallStrip() {
  Image img(32, 1024);
  float w = 32, h = 1024;
  img.fillRoundedRect({0, 0}, {w, h}, 0,
                      Fill::linear({0, 0}, {w, 0}, {{0, hexColor(0xb9a6ff)}, {0.12f, hexColor(0x6a55c9)},
                                                    {0.5f, hexColor(0x3f2f8f)}, {0.88f, hexColor(0x6a55c9)},
                                                    {1, hexColor(0xb9a6ff)}}));
  for (float x : {1.5f, w - 1.5f}) img.line({x, 0}, {x, h}, 2, Fill(hexColor(0xffffff, 0.7f)));
  // The dots run from y 32 to 992 in steps of 64, half a step from either end, so strips laid end
  // to end keep the spacing.
  for (int i = 0; i < 16; ++i) img.fillCircle({w * 0.5f, 32 + i * 64.0f}, 4, Fill(hexColor(0xd8ccff, 0.5f)));
  return img;
}

Image topBorder() {
  Image img(400, 16);
  Fill gold = Fill::linear({0, 0}, {0, 16}, {{0, hexColor(0xfff0a8)}, {0.45f, hexColor(0xf2b632)}, {1, hexColor(0x9a5a0c)}});
  img.fillRoundedRect({0, 1}, {400, 15}, 7, gold);
  for (int i = 0; i < 20; ++i) img.fillCircle({10 + i * 20.0f, 8}, 3, Fill(hexColor(0xfff6cf, 0.65f)));
  img.line({6, 3.5f}, {394, 3.5f}, 1.5f, Fill(hexColor(0xffffff, 0.55f)));
  return img;
}

Image hudBand() {
  Image img(540, 62);
  // The rectangle overshoots the image by 20 pixels at the top and sides, which pushes its rounded
  // corners almost wholly out of view and leaves a straight lower edge at 60.
  img.fillRoundedRect({-20, -20}, {560, 60}, 22,
                      Fill::linear({0, 0}, {0, 60}, {{0, hexColor(0x3b2a7a, 0.92f)}, {1, hexColor(0x5a3fb0, 0.92f)}}));
  img.line({22, 58.5f}, {518, 58.5f}, 2, Fill(hexColor(0xc9b8ff, 0.8f)));
  return img;
}

Image shotsBadge() {
  Image img(128, 128);
  Vec2 c{64, 64};
  img.fillCircle(c + Vec2{0, 3}, 60, Fill(hexColor(0x1b1240, 0.35f)));
  img.fillCircle(c, 60, Fill::linear({0, 4}, {0, 124}, {{0, hexColor(0xfff0a8)}, {0.5f, hexColor(0xf2b632)}, {1, hexColor(0x9a5a0c)}}));
  // The gradient's centre lies 20 pixels from the disc's, so a radius of 70 ends just at the far
  // rim (20 + 50).
  img.fillCircle(c, 50, Fill::radial(c + Vec2{-12, -16}, 70, {{0, hexColor(0x7a5cff)}, {1, hexColor(0x2c1d77)}}));
  img.ring(c, 50, 2, Fill(hexColor(0x2a1a00, 0.5f)));
  img.fillEllipse(c + Vec2{-14, -26}, {22, 10}, Fill::radial(c + Vec2{-14, -26}, 22, {{0, hexColor(0xffffff, 0.45f)}, {1, hexColor(0xffffff, 0)}}), -20);
  return img;
}

Image coinIcon() {
  Image img(64, 64);
  Vec2 c{32, 32};
  img.fillCircle(c + Vec2{0, 2}, 29, Fill(hexColor(0x6b3b00, 0.4f)));
  img.fillCircle(c, 29, Fill::linear({0, 3}, {0, 61}, {{0, hexColor(0xffe680)}, {1, hexColor(0xd98c00)}}));
  img.fillCircle(c, 22, Fill::linear({0, 10}, {0, 54}, {{0, hexColor(0xf5a300)}, {1, hexColor(0xffd54a)}}));
  std::vector<Vec2> star;
  // Ten points 36 degrees apart alternate between radius 14 and 6, making five tips. The first is
  // at -90 degrees, which is up because y runs down: it lands at (32, 19) with the shift of 1.
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5, d = i % 2 ? 6.0f : 14.0f;
    star.push_back(c + Vec2{std::cos(a) * d, std::sin(a) * d + 1});
  }
  img.fillPolygon(star, Fill(hexColor(0xfff3b0)));
  img.fillEllipse(c + Vec2{-9, -13}, {9, 4}, Fill(hexColor(0xffffff, 0.6f)), -30);
  return img;
}

Image targetIcon() {
  Image img(64, 64);
  paintDragon(img, {32, 30}, 18, babyDragonLook());
  return img;
}
}  // namespace

Image drawBackground(int index) {
  // Wraps any index into range, negatives too: 4 gives 1, and -1 gives -1 + 3 = 2. It comes before
  // the key is made, so 1 and 4 share one stored image.
  index = ((index % kBackgroundCount) + kBackgroundCount) % kBackgroundCount;
  return cachedArt("bg" + std::to_string(index), [&] { return background(index); });
}

std::vector<Image> drawBackgrounds() {
  std::vector<Image> out;
  for (int i = 0; i < kBackgroundCount; ++i) out.push_back(drawBackground(i));
  return out;
}

// That view is 20.4 by about 11.48, so the picture overlaps it by 0.1 at top and bottom and about
// 0.06 at each side.
Vec2 backgroundWorldSize() {
  // Just over the 9:16 view of half height 10.2, so no edge shows.
  return {11.6f, 20.6f};
}

// These six painters have the same function type, so they share one cachedArt map and need
// different keys; a repeated key would return the other picture. The map's mutex is held while a
// painter runs, so a painter must not call one of these six functions.
Image drawWallStrip() { return cachedArt("wall", wallStrip); }
Image drawTopBorder() { return cachedArt("top", topBorder); }
Image drawHudBand() { return cachedArt("hud", hudBand); }
Image drawShotsBadge() { return cachedArt("badge", shotsBadge); }
Image drawCoinIcon() { return cachedArt("coin", coinIcon); }
Image drawTargetIcon() { return cachedArt("target", targetIcon); }

}  // namespace bh::content
