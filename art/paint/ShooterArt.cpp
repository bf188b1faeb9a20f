/*
 * Paints the launcher's pictures in code: aiming dots, the round plate, the waiting ball's seat
 * and the glow of a fire ball. The public functions at the end pass cachedArt a key and a painter
 * from the unnamed namespace, and that painter builds a square image by layering shapes from back
 * to front. A key must stand for one picture only, so the aiming dots carry their kind in it.
 */
#include "art/paint/ShooterArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/paint/ArtCache.h"
#include "art/paint/Palette.h"
#include "platform/core/Math.h"

namespace bh::content {

namespace {

// Dot colours by loaded-ball kind: the five colours, then lightning, bomb and fire.
const char* const kDotColours[8] = {"aim.red",    "aim.yellow",    "aim.green", "aim.blue",
                                   "aim.purple", "aim.lightning", "aim.bomb",  "aim.fire"};

Image paintDot(Color colour) {
  constexpr int px = 32;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  // The same red, green and blue at zero alpha, so the edge fades in opacity without shifting in
  // hue.
  Color halo{colour.r, colour.g, colour.b, 0};
  img.fillCircle(c, px * 0.5f - 1, Fill::radial(c, px * 0.5f - 1, {{0, colour}, {0.55f, colour}, {1, halo}}));
  img.fillCircle(c, px * 0.24f, Fill::radial(c, px * 0.24f, {{0, hexColor(0xffffff)}, {1, colour}}));
  return img;
}

// A round launcher plate: a dark well with a gold rim and a track curling out to the
// waiting ball's seat at the lower right.
Image paintGunBody() {
  constexpr int px = 256;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  float r = px * 0.5f - 6;
  img.fillCircle(c + Vec2{0, 8}, r, Fill(hexColor(0x000000, 0.35f)));
  img.fillCircle(c, r, Fill::radial(c + Vec2{-20, -30}, r * 1.4f,
                                    {{0, hexColor(0x5a4bb0)}, {0.6f, hexColor(0x2c2160)}, {1, hexColor(0x140d33)}}));
  img.ring(c, r - 5, 10, Fill::linear({0, 0}, {0, float(px)}, {{0, hexColor(0xffe38a)}, {0.5f, hexColor(0xe0a526)},
                                                               {1, hexColor(0x8a5a0c)}}));
  img.ring(c, r * 0.62f, 4, Fill(hexColor(0xffe38a, 0.5f)));
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    // Radius r - 5 = 117 is the one given to the gold rim above, so the eight rivets ride on it,
    // 45 degrees apart.
    Vec2 rivet = c + Vec2{std::cos(a), std::sin(a)} * (r - 5);
    img.fillCircle(rivet, 5, Fill(hexColor(0xfff2c0)));
  }
  return img;
}

Image paintFireGlow() {
  constexpr int px = 128;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  // Clear out to 0.55 of the radius (about 35 of 63 pixels) and strongest at 0.72 (about 45).
  img.fillCircle(c, px * 0.5f - 1,
                 Fill::radial(c, px * 0.5f - 1, {{0, hexColor(0xfff4c2, 0.0f)}, {0.55f, hexColor(0xfff4c2, 0.0f)},
                                                 {0.72f, hexColor(0xffe38a, 0.85f)}, {1, hexColor(0xffb347, 0)}}));
  return img;
}

Image paintSeat() {
  constexpr int px = 96;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  img.fillCircle(c, px * 0.5f - 2, Fill(hexColor(0x140d33, 0.7f)));
  img.ring(c, px * 0.5f - 4, 5, Fill(hexColor(0xe0a526)));
  return img;
}

}  // namespace

Image drawAimDot(int kind) {
  // Clamped before both uses, so key and colour index agree: -1 becomes 0 and 9 becomes 7.
  kind = std::clamp(kind, 0, 7);
  return cachedArt("aimDot" + std::to_string(kind), [kind] { return paintDot(paletteColour(kDotColours[kind])); });
}
Image drawGunBody() { return cachedArt("gunBody", paintGunBody); }
Image drawGunSeat() { return cachedArt("gunSeat", paintSeat); }
Image drawFireGlow() { return cachedArt("fireGlow", paintFireGlow); }

}  // namespace bh::content
