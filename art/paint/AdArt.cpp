#include "art/paint/AdArt.h"

#include <string>

#include "art/paint/ArtCache.h"
#include "art/paint/BallArt.h"

namespace bh::content {

namespace {

// A four-pointed twinkle.
void paintSparkle(Image& img, Vec2 c, float r, Color colour) {
  const Vec2 pts[8] = {c + Vec2{0, -r}, c + Vec2{0.22f * r, -0.22f * r},
                       c + Vec2{r, 0},  c + Vec2{0.22f * r, 0.22f * r},
                       c + Vec2{0, r},  c + Vec2{-0.22f * r, 0.22f * r},
                       c + Vec2{-r, 0}, c + Vec2{-0.22f * r, -0.22f * r}};
  img.fillPolygon(pts, colour);
}

// Rows of bubbles hanging from the top edge, as on a classic board.
void paintBubbleRows(Image& img, float px) {
  const int kinds[3][7] = {{0, 1, 1, 3, 2, 4, 0}, {3, 0, 2, 2, 4, 1, 3}, {4, 4, 1, 0, 3, 2, 2}};
  const int ball = static_cast<int>(px / 6.4f);
  for (int row = 0; row < 3; ++row) {
    int count = row == 1 ? 6 : 7;
    float start = row == 1 ? ball * 0.5f : 0;
    for (int i = 0; i < count; ++i) {
      // The middle of the lowest row is already cleared: a gap the dragon flew out of.
      if (row == 2 && (i == 3 || i == 4)) continue;
      Image b = drawColourBall(kinds[row][i], ball);
      img.draw(b, static_cast<int>(start + i * ball + px * 0.5f - ball * 3.5f),
               static_cast<int>(row * ball * 0.87f - ball * 0.3f));
    }
  }
}

}  // namespace

Image drawHouseAdPicture(int px) {
  return cachedArt("houseAdPicture" + std::to_string(px), [px] {
    const float p = static_cast<float>(px);
    Image img(px, px);
    img.fillRoundedRect(
        {0, 0}, {p, p}, 0,
        Fill::linear(
            {0, 0}, {0, p},
            {{0, hexColor(0x6ec6ff)}, {0.6f, hexColor(0xb8ecff)}, {1, hexColor(0xe6fbff)}}));
    img.fillEllipse({p * 0.2f, p * 0.55f}, {p * 0.16f, p * 0.05f}, hexColor(0xffffff, 0.75f));
    img.fillEllipse({p * 0.82f, p * 0.47f}, {p * 0.13f, p * 0.04f}, hexColor(0xffffff, 0.7f));
    // A soft hill for the dragon to sit on.
    img.fillEllipse(
        {p * 0.5f, p * 1.02f}, {p * 0.75f, p * 0.22f},
        Fill::linear({0, p * 0.8f}, {0, p}, {{0, hexColor(0x7ed957)}, {1, hexColor(0x3f9a2e)}}));
    paintBubbleRows(img, p);
    int dragon = static_cast<int>(p * 0.44f);
    img.draw(drawDragonBall(dragon), (px - dragon) / 2, static_cast<int>(p * 0.47f));
    paintSparkle(img, {p * 0.24f, p * 0.7f}, p * 0.04f, hexColor(0xfff59d));
    paintSparkle(img, {p * 0.77f, p * 0.64f}, p * 0.05f, hexColor(0xffffff));
    paintSparkle(img, {p * 0.69f, p * 0.86f}, p * 0.03f, hexColor(0xfff59d));
    return img;
  });
}

Image drawHouseAdIcon(int px) {
  return cachedArt("houseAdIcon" + std::to_string(px), [px] {
    const float p = static_cast<float>(px);
    Image img(px, px);
    img.fillRoundedRect(
        {0, 0}, {p, p}, p * 0.22f,
        Fill::linear({0, 0}, {0, p}, {{0, hexColor(0x8e6bff)}, {1, hexColor(0x4b2fb0)}}));
    int ball = static_cast<int>(p * 0.8f);
    img.draw(drawDragonBall(ball), (px - ball) / 2, (px - ball) / 2);
    paintSparkle(img, {p * 0.8f, p * 0.2f}, p * 0.08f, hexColor(0xfff59d));
    return img;
  });
}

}  // namespace bh::content
