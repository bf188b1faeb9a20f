/*
 * Paints the win screen's pictures: the happy dragon, the reward chest shut and open, and a
 * firework spark. The public functions at the end hand cachedArt a fixed key with a painter, and
 * drawOpenChest first picks both by reward. Both chests share one size and one body painter, so
 * the body stays in the same place when one picture replaces the other. Layers go from back to
 * front.
 */
#include "art/paint/WinArt.h"

#include <vector>

#include "art/paint/ArtCache.h"
#include "art/paint/BagArt.h"
#include "art/paint/DragonArt.h"
#include "art/paint/PanelArt.h"
#include "platform/core/Math.h"

namespace bh::content {

namespace {

constexpr int kChestPixels = 360;

Image happyDragon() {
  Image img(300, 300);
  img.draw(drawRays(300), 0, 0, 0.8f);
  paintDragon(img, {150, 163}, 72, babyDragonLook());
  return img;
}

void paintChestBody(Image& img, float s) {
  Fill wood = Fill::linear({0, s * 0.5f}, {0, s * 0.92f}, {{0, hexColor(0xc9782e)}, {1, hexColor(0x6e3a12)}});
  // The dark shape is 0.02 s larger on each side than the wood over it, which leaves an outline of
  // about 7 pixels at s = 360.
  img.fillRoundedRect({s * 0.1f, s * 0.52f}, {s * 0.9f, s * 0.92f}, s * 0.05f, Fill(hexColor(0x3a1c06)));
  img.fillRoundedRect({s * 0.12f, s * 0.54f}, {s * 0.88f, s * 0.9f}, s * 0.04f, wood);
  // Left edges of the two straps; each is 0.06 wide, so their middles fall at 0.25 and 0.75, even
  // about the centre.
  for (float x : {0.22f, 0.72f})
    img.fillRoundedRect({s * x, s * 0.52f}, {s * (x + 0.06f), s * 0.92f}, s * 0.01f,
                        Fill::linear({0, 0}, {s * 0.06f, 0}, {{0, hexColor(0xfff0a0)}, {1, hexColor(0xb87a10)}}));
}

Image closedChest() {
  Image img(kChestPixels, kChestPixels);
  float s = kChestPixels;
  img.fillEllipse({s * 0.5f, s * 0.93f}, {s * 0.38f, s * 0.04f}, Fill(hexColor(0x000000, 0.3f)));
  paintChestBody(img, s);
  // The domed lid.
  img.fillRoundedRect({s * 0.08f, s * 0.3f}, {s * 0.92f, s * 0.56f}, s * 0.12f, Fill(hexColor(0x3a1c06)));
  // The lid comes after the body because it overlaps it: the body starts at 0.52 s, while the
  // lid's dark edge reaches 0.56 s.
  img.fillRoundedRect({s * 0.1f, s * 0.32f}, {s * 0.9f, s * 0.54f}, s * 0.1f,
                      Fill::linear({0, s * 0.32f}, {0, s * 0.54f}, {{0, hexColor(0xe59a4a)}, {1, hexColor(0x8a4a18)}}));
  img.fillRoundedRect({s * 0.08f, s * 0.5f}, {s * 0.92f, s * 0.56f}, s * 0.02f,
                      Fill::linear({0, s * 0.5f}, {0, s * 0.56f}, {{0, hexColor(0xfff0a0)}, {1, hexColor(0xb87a10)}}));
  // The lock.
  img.fillRoundedRect({s * 0.43f, s * 0.47f}, {s * 0.57f, s * 0.64f}, s * 0.03f,
                      Fill::linear({0, s * 0.47f}, {0, s * 0.64f}, {{0, hexColor(0xfff3b0)}, {1, hexColor(0xc98a10)}}));
  img.fillCircle({s * 0.5f, s * 0.54f}, s * 0.022f, Fill(hexColor(0x3a1c06)));
  img.fillRoundedRect({s * 0.492f, s * 0.54f}, {s * 0.508f, s * 0.6f}, 2, Fill(hexColor(0x3a1c06)));
  img.fillEllipse({s * 0.35f, s * 0.37f}, {s * 0.16f, s * 0.03f}, Fill(hexColor(0xffffff, 0.25f)));
  return img;
}

// The reward comes as a plain function pointer, so only functions without arguments, or lambdas
// without captures, fit.
Image openChest(Image (*drawReward)()) {
  Image img(kChestPixels, kChestPixels);
  float s = kChestPixels;
  img.draw(drawRays(kChestPixels), 0, -kChestPixels / 10, 0.9f);
  img.fillEllipse({s * 0.5f, s * 0.93f}, {s * 0.38f, s * 0.04f}, Fill(hexColor(0x000000, 0.3f)));
  // The lid thrown back, seen from inside.
  std::vector<Vec2> lid{{s * 0.12f, s * 0.52f}, {s * 0.88f, s * 0.52f}, {s * 0.82f, s * 0.3f}, {s * 0.18f, s * 0.3f}};
  img.fillPolygon(lid, Fill::linear({0, s * 0.3f}, {0, s * 0.52f}, {{0, hexColor(0x8a4a18)}, {1, hexColor(0x3a1c06)}}));
  img.fillEllipse({s * 0.5f, s * 0.54f}, {s * 0.38f, s * 0.06f}, Fill(hexColor(0xfff2a0, 0.9f)));
  // Multiplying before dividing keeps the integer result: 360 × 13 / 30 = 156, whereas 13 / 30
  // alone would be 0.
  Image ball = drawReward().resized(kChestPixels * 13 / 30, kChestPixels * 13 / 30);
  // Left edge 102 plus half of 156 is 180, the chest's middle; the ball spans 66 to 222 downwards.
  img.draw(ball, kChestPixels * 17 / 60, kChestPixels * 11 / 60);
  // Painted last so that its front, from about 187 down, hides the ball's lowest 35 pixels and the
  // ball seems to sit inside.
  paintChestBody(img, s);
  return img;
}

Image fireworkSpark() {
  Image img(32, 32);
  img.fillCircle({16, 16}, 15, Fill::radial({16, 16}, 15, {{0, hexColor(0xffffff)}, {0.4f, hexColor(0xffffff, 0.8f)}, {1, hexColor(0xffffff, 0)}}));
  return img;
}

}  // namespace

Image drawHappyDragon() { return cachedArt("winDragon", happyDragon); }
Image drawClosedChest() { return cachedArt("chestClosed", closedChest); }
Image drawOpenChest(ChestReward reward) {
  switch (reward) {
    case ChestReward::Fire: return cachedArt("chestOpenchestFire", [] { return openChest(drawFireBall); });
    case ChestReward::Bomb: return cachedArt("chestOpenchestBomb", [] { return openChest(drawBombBall); });
    // Lightning shares the default branch, so a value outside the enum still returns a picture.
    default: return cachedArt("chestOpenchestLightning", [] { return openChest(drawLightningBall); });
  }
}
Image drawFireworkSpark() { return cachedArt("fireworkSpark", fireworkSpark); }

}  // namespace bh::content
