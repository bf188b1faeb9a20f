/*
 * Paints the house ad's two pictures in code, a square card and a banner icon, both built round
 * paintBubbleGift. Each is drawn back to front on a fresh canvas, so later shapes cover earlier
 * ones, and is measured in fractions of the side, which keeps the layout when px changes.
 * cachedArt runs the painting only when the key is neither kept nor baked.
 */
#include "art/paint/AdArt.h"

#include <string>

#include "art/paint/ArtCache.h"
#include "art/paint/TitleArt.h"

namespace bh::content {

namespace {

// A four-pointed twinkle.
void paintSparkle(Image& img, Vec2 c, float r, Color colour) {
  // Tips at r alternate with notches at 0.22 r both ways, about 0.31 r from the centre; a larger
  // factor fattens the star, and 0.5 would make it a plain diamond.
  const Vec2 pts[8] = {c + Vec2{0, -r}, c + Vec2{0.22f * r, -0.22f * r},
                       c + Vec2{r, 0},  c + Vec2{0.22f * r, 0.22f * r},
                       c + Vec2{0, r},  c + Vec2{-0.22f * r, 0.22f * r},
                       c + Vec2{-r, 0}, c + Vec2{-0.22f * r, -0.22f * r}};
  img.fillPolygon(pts, colour);
}

// Streamers falling around the gift.
void paintConfetti(Image& img, float p) {
  const Color colours[4] = {hexColor(0xfff59d), hexColor(0x80deea), hexColor(0xf48fb1), hexColor(0xffffff)};
  // Centre x and y as fractions of the side, then the tilt. With four colours taken in turn, the
  // eight spots use each colour twice.
  const float spots[][3] = {{0.12f, 0.14f, 20}, {0.3f, 0.08f, -35}, {0.72f, 0.1f, 50}, {0.88f, 0.2f, -15},
                            {0.08f, 0.42f, 65}, {0.92f, 0.46f, 30}, {0.18f, 0.72f, -55}, {0.84f, 0.76f, 10}};
  int i = 0;
  for (const auto& s : spots)
    img.fillEllipse({p * s[0], p * s[1]}, {p * 0.028f, p * 0.011f}, colours[i++ % 4], s[2]);
}

}  // namespace

Image drawHouseAdPicture(int px) {
  // The size goes into the key; without it, the first size drawn would be handed out for the
  // others too.
  return cachedArt("houseAdPicture" + std::to_string(px), [px] {
    const float p = static_cast<float>(px);
    Image img(px, px);
    img.fillRoundedRect(
        {0, 0}, {p, p}, 0,
        Fill::linear({0, 0}, {0, p}, {{0, hexColor(0x5b2a86)}, {0.55f, hexColor(0xd9487e)}, {1, hexColor(0xffa657)}}));
    img.fillCircle({p * 0.5f, p * 0.56f}, p * 0.36f,
                   Fill::radial({p * 0.5f, p * 0.56f}, p * 0.36f, {{0, hexColor(0xffe9a8, 0.85f)}, {1, hexColor(0xffe9a8, 0)}}));
    paintConfetti(img, p);
    paintBubbleGift(img, {p * 0.5f, p * 0.5f}, p * 0.22f);
    paintSparkle(img, {p * 0.2f, p * 0.32f}, p * 0.05f, hexColor(0xfff59d));
    paintSparkle(img, {p * 0.8f, p * 0.3f}, p * 0.04f, hexColor(0xffffff));
    paintSparkle(img, {p * 0.76f, p * 0.84f}, p * 0.035f, hexColor(0xfff59d));
    return img;
  });
}

Image drawHouseAdIcon(int px) {
  return cachedArt("houseAdIcon" + std::to_string(px), [px] {
    const float p = static_cast<float>(px);
    Image img(px, px);
    img.fillRoundedRect(
        {0, 0}, {p, p}, p * 0.22f,
        Fill::linear({0, 0}, {0, p}, {{0, hexColor(0xffb74d)}, {1, hexColor(0xe8590c)}}));
    paintBubbleGift(img, {p * 0.5f, p * 0.42f}, p * 0.3f);
    paintSparkle(img, {p * 0.82f, p * 0.2f}, p * 0.08f, hexColor(0xfff59d));
    return img;
  });
}

}  // namespace bh::content
