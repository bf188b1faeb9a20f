/*
 * Paints the level editor's pictures: cell markers, the random ball, the rubber, the selection
 * ring, panels, bars and a dashed line. Apart from drawBar, the draw functions pass cachedArt a
 * key and a closure that paints the image. The closures capture the sizes by value. Shapes are
 * mostly fractions of the requested size, while the panel uses fixed pixel corners and insets.
 */
#include "art/paint/EditorArt.h"

#include <cmath>
#include <vector>

#include "art/paint/ArtCache.h"
#include "art/paint/BallArt.h"

namespace bh::content {

namespace {

constexpr float kPi = 3.14159265f;
// Must match the number of ball kinds: colourOfBall clamps, so a sixth wedge would repeat purple.
constexpr int kColours = 5;

// Points of a circle slice from angle a to b (radians), for a wedge polygon.
std::vector<Vec2> wedge(Vec2 c, float r, float a, float b) {
  // The centre comes first, then 13 arc points with both ends included, so neighbouring wedges
  // share an edge. For a fifth of a circle each step is 6 degrees, fine enough to look round.
  std::vector<Vec2> points{c};
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    float t = a + (b - a) * static_cast<float>(i) / kSteps;
    points.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
  }
  return points;
}

// A question mark of strokes, centred on c, h pixels high.
void questionMark(Image& img, Vec2 c, float h, float width, const Fill& fill) {
  std::vector<Vec2> hook;
  float r = h * 0.22f;
  Vec2 top{c.x, c.y - h * 0.2f};
  for (int i = 0; i <= 10; ++i) {
    // The angle runs from 180 to 396 degrees: from the left, over the top and down to the lower
    // right. The extra point added after the loop pulls the stroke back to the middle as the stem.
    float t = kPi * (1.0f + 1.2f * static_cast<float>(i) / 10);
    hook.push_back({top.x + r * std::cos(t), top.y + r * std::sin(t)});
  }
  hook.push_back({c.x, c.y + h * 0.12f});
  img.polyline(hook, width, fill);
  img.fillCircle({c.x, c.y + h * 0.36f}, width * 0.65f, fill);
}

}  // namespace

Image drawEmptyCell(int px) {
  return cachedArt("editor.empty" + std::to_string(px), [px] {
    Image img(px, px);
    float h = px * 0.5f;
    img.ring({h, h}, h * 0.78f, px * 0.03f, Fill(hexColor(0xffffff, 0.22f)));
    return img;
  });
}

Image drawRandomBall(int px) {
  return cachedArt("editor.random" + std::to_string(px), [px] {
    Image img(px, px);
    float h = px * 0.5f, r = h * 0.92f;
    for (int k = 0; k < kColours; ++k) {
      // Wedges start at the top and take 72 degrees each, so k = 1 begins at -18 degrees.
      float a = -kPi / 2 + 2 * kPi * k / kColours;
      img.fillPolygon(wedge({h, h}, r, a, a + 2 * kPi / kColours), Fill(colourOfBall(k)));
    }
    img.clipToCircle({h, h}, r);
    // The dark disc must come before the mark so the white strokes stand out from the colours. At
    // 0.9r high the mark fits inside the disc's 0.55r radius.
    img.fillCircle({h, h}, r * 0.55f, Fill(hexColor(0x2a2346, 0.85f)));
    img.fillEllipse({h * 0.75f, h * 0.55f}, {r * 0.35f, r * 0.18f}, Fill(hexColor(0xffffff, 0.35f)), -30);
    questionMark(img, {h, h}, r * 0.9f, px * 0.08f, Fill(hexColor(0xffffff)));
    return img;
  });
}

Image drawRubber(int px) {
  return cachedArt("editor.rubber" + std::to_string(px), [px] {
    Image img(px, px);
    float s = static_cast<float>(px);
    img.fillRoundedRect({s * 0.06f, s * 0.06f}, {s * 0.94f, s * 0.94f}, s * 0.2f, Fill(hexColor(0xe8e4f4)));
    std::vector<Vec2> body{{s * 0.18f, s * 0.62f}, {s * 0.5f, s * 0.28f}, {s * 0.82f, s * 0.55f}, {s * 0.5f, s * 0.86f}};
    img.fillPolygon(body, Fill(hexColor(0xf48fb1)));
    // The band reuses two corners of the body and cuts its long sides about halfway, so it covers
    // the lower left half like a sleeve.
    std::vector<Vec2> band{{s * 0.18f, s * 0.62f}, {s * 0.34f, s * 0.45f}, {s * 0.66f, s * 0.72f}, {s * 0.5f, s * 0.86f}};
    img.fillPolygon(band, Fill(hexColor(0x5c6bc0)));
    return img;
  });
}

Image drawPaletteRing(int px) {
  return cachedArt("editor.ring" + std::to_string(px), [px] {
    Image img(px, px);
    float h = px * 0.5f;
    img.fillRoundedRect({px * 0.04f, px * 0.04f}, {px * 0.96f, px * 0.96f}, px * 0.2f,
                        Fill(hexColor(0xffe066, 0.25f)));
    // The ring's outer edge is at 0.45 + 0.035 = 0.485 of px, which leaves a thin margin inside
    // the image.
    img.ring({h, h}, h * 0.9f, px * 0.07f, Fill(hexColor(0xffe066)));
    return img;
  });
}

Image drawEditorPanel(int w, int h) {
  return cachedArt("editor.panel" + std::to_string(w) + "x" + std::to_string(h), [w, h] {
    Image img(w, h);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    img.fillRoundedRect({0, 0}, {fw, fh}, 18,
                        Fill::linear({0, 0}, {0, fh}, {{0, hexColor(0x2b2152, 0.94f)}, {1, hexColor(0x140f2b, 0.96f)}}));
    // The 14-pixel inset keeps the highlight off the rounded corners: with radius 18, the panel's
    // edge at y = 2 is still almost 10 pixels in.
    img.line({14, 2}, {fw - 14, 2}, 3, Fill(hexColor(0xb9a7ff, 0.7f)));
    return img;
  });
}

// Painted anew on each call instead of going through cachedArt. The corner radius of half the
// height gives round ends.
Image drawBar(int w, int h, Color colour) {
  Image img(w, h);
  img.fillRoundedRect({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, h * 0.5f, Fill(colour));
  return img;
}

Image drawBorderLine(int w, int h) {
  return cachedArt("editor.border" + std::to_string(w), [w, h] {
    Image img(w, h);
    // Dashes are four heights long with equal gaps, so h must be above 0 for the loop to advance.
    // With h = 4 and w = 100 they start at 0, 32, 64 and 96, and the last is cut at 100.
    float dash = h * 4.0f;
    for (float x = 0; x < w; x += dash * 2)
      img.fillRoundedRect({x, 0}, {std::min<float>(x + dash, w), static_cast<float>(h)}, h * 0.4f,
                          Fill(hexColor(0xff5a5a, 0.8f)));
    return img;
  });
}

}  // namespace bh::content
