/*
 * Paints the pictures of the lessons: the pointing hand, the dimming square, the aim dot, the tap
 * ring and the tick button. Sizes are constants inside the painters, so a plain name is enough as
 * the cache key. Outlines come from painting a larger dark shape first and the coloured one over
 * it.
 */
#include "art/paint/IntroArt.h"

#include "art/paint/ArtCache.h"
#include "platform/core/Math.h"

namespace bh::content {

namespace {

// A white cartoon glove pointing up, outlined, with a blue cuff.
Image paintHand() {
  Image img(120, 150);
  Fill line(hexColor(0x221a4a));
  Fill glove = Fill::linear({0, 0}, {120, 150}, {{0, hexColor(0xffffff)}, {1, hexColor(0xe6dcf2)}});
  // Paints the whole hand once, every part widened by grow. Corner radii grow along with the
  // boxes, so the outline follows the corners evenly.
  auto shapes = [&](float grow, const Fill& f, const Fill& cuff) {
    img.fillRoundedRect({30 - grow, 2 - grow}, {58 + grow, 84 + grow}, 14 + grow, f);
    img.fillEllipse({24, 94}, {13 + grow, 24 + grow}, f, -28);
    img.fillRoundedRect({24 - grow, 60 - grow}, {102 + grow, 128 + grow}, 24 + grow, f);
    img.fillCircle({68, 66}, 14 + grow, f);
    img.fillCircle({86, 70}, 13 + grow, f);
    img.fillCircle({99, 80}, 11 + grow, f);
    img.fillRoundedRect({32 - grow, 120 - grow}, {96 + grow, 148 + grow}, 8 + grow, cuff);
  };
  // The outline pass must finish before the coloured one. Outlining part by part would leave dark
  // lines across the palm where the fingers overlap it.
  shapes(4, line, line);
  shapes(0, glove, Fill::linear({0, 120}, {0, 148}, {{0, hexColor(0x5ec8ff)}, {1, hexColor(0x2f7fd6)}}));
  // Creases of the folded fingers and a gloss on the pointing one.
  img.line({58, 72}, {58, 98}, 3, line);
  img.line({78, 78}, {78, 96}, 3, line);
  img.line({93, 86}, {93, 98}, 3, line);
  img.fillRoundedRect({36, 10}, {42, 48}, 3, Fill(hexColor(0xffffff, 0.9f)));
  return img;
}

Image paintOverlay() {
  // One flat colour looks the same at any stretch, so a few pixels are enough.
  Image img(4, 4);
  img.clear(hexColor(0x07061a));
  return img;
}

Image paintGlowDot() {
  constexpr int px = 32;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  // The radius of 15 leaves a pixel free on every side, and the last stop has no opacity, so the
  // dot has no hard rim.
  img.fillCircle(c, px * 0.5f - 1,
                 Fill::radial(c, px * 0.5f - 1, {{0, hexColor(0xffffff)}, {0.45f, hexColor(0xfff2a8)},
                                                 {0.7f, hexColor(0xffc24a, 0.6f)}, {1, hexColor(0xffc24a, 0)}}));
  return img;
}

Image paintTapRing() {
  constexpr int px = 128;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  // Radii of 56 and 44 with strokes of 9 and 4 leave a clear gap between the two rings.
  img.ring(c, px * 0.5f - 8, 9, Fill(hexColor(0xffffff, 0.9f)));
  img.ring(c, px * 0.5f - 20, 4, Fill(hexColor(0xfff2a8, 0.6f)));
  return img;
}

// A round green button with a white tick.
Image paintTickButton() {
  constexpr int px = 128;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  img.fillCircle(c + Vec2{0, 5}, px * 0.5f - 4, Fill(hexColor(0x0c3a1e, 0.6f)));
  img.fillCircle(c, px * 0.5f - 6, Fill(hexColor(0x14532d)));
  // The face is 5 pixels smaller in radius than the dark disc below it, which stays visible as the
  // rim.
  img.fillCircle(c, px * 0.5f - 11,
                 Fill::linear({0, 10}, {0, px - 10.0f}, {{0, hexColor(0x8ff08a)}, {1, hexColor(0x23a64a)}}));
  img.fillEllipse(c + Vec2{-10, -26}, {30, 12}, Fill(hexColor(0xffffff, 0.3f)), -15);
  Vec2 tick[] = {c + Vec2{-26, 2}, c + Vec2{-7, 21}, c + Vec2{27, -18}};
  // The same three points are stroked twice: 17 wide in dark green, then 11 in white, which leaves
  // an outline of 3 pixels on each side.
  img.polyline(tick, 17, Fill(hexColor(0x14532d)));
  img.polyline(tick, 11, Fill(hexColor(0xffffff)));
  return img;
}

}  // namespace

Image drawIntroHand() { return cachedArt("introHand", paintHand); }
Image drawIntroOverlay() { return cachedArt("introOverlay", paintOverlay); }
Image drawIntroGlowDot() { return cachedArt("introGlowDot", paintGlowDot); }
Image drawIntroTapRing() { return cachedArt("introTapRing", paintTapRing); }
Image drawIntroTick() { return cachedArt("introTick", paintTickButton); }

}  // namespace bh::content
