/*
 * Paints the fixed-size panels and slider parts of the score display. Each picture is layered from
 * rounded rectangles, back to front, with every later layer inset so that the earlier one shows as
 * a rim. Both panels share one framed base, and the goal card adds a glow to it.
 */
#include "art/paint/HudArt.h"

#include "art/paint/ArtCache.h"
#include "platform/core/Math.h"

namespace bh::content {

namespace {

Image sliderTrack() {
  Image img(200, 24);
  img.fillRoundedRect({0, 0}, {200, 24}, 12, Fill(hexColor(0x1b1240, 0.85f)));
  // Inset and radius both shrink by 1.5, so the dark rim keeps its width around the ends.
  img.fillRoundedRect({1.5f, 1.5f}, {198.5f, 22.5f}, 10.5f,
                      Fill::linear({0, 0}, {0, 24}, {{0, hexColor(0x241a55)}, {1, hexColor(0x3a2c80)}}));
  img.line({12, 3.5f}, {188, 3.5f}, 1.5f, Fill(hexColor(0xffffff, 0.12f)));
  return img;
}

Image sliderFill() {
  Image img(186, 12);
  img.fillRoundedRect({0, 0}, {186, 12}, 6,
                      Fill::linear({0, 0}, {0, 12}, {{0, hexColor(0xfff2a0)}, {0.45f, hexColor(0xffc933)}, {1, hexColor(0xe08a00)}}));
  img.line({6, 3}, {180, 3}, 2, Fill(hexColor(0xffffff, 0.45f)));
  return img;
}

// A gold-framed purple panel with a soft shadow; w × h including the shadow.
Image framedPanel(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Image img(w, h);
  // The shadow reaches the bottom edge while the frame stops 6 pixels short, so a 440 × 86 card
  // has its gold down to 80 and its purple from 6 to 74.
  img.fillRoundedRect({4, 6}, {fw - 4, fh}, 24, Fill(hexColor(0x120a30, 0.45f)));
  img.fillRoundedRect({0, 0}, {fw, fh - 6}, 24,
                      Fill::linear({0, 0}, {0, fh - 6}, {{0, hexColor(0xffd45a)}, {1, hexColor(0xc77a12)}}));
  img.fillRoundedRect({6, 6}, {fw - 6, fh - 12}, 19,
                      Fill::linear({0, 0}, {0, fh - 12}, {{0, hexColor(0x5a3fb0)}, {1, hexColor(0x2f2170)}}));
  return img;
}

Image cardPanel() {
  // The glow's centre at y = 40 is the middle of the 80-pixel frame, not of the 86-pixel picture.
  Image img = framedPanel(440, 86);
  // A glow behind the dragon picture.
  img.fillCircle({46, 40}, 40, Fill::radial({46, 40}, 40, {{0, hexColor(0xfff3b0, 0.55f)}, {1, hexColor(0xfff3b0, 0)}}));
  return img;
}

Image noMovePanel() { return framedPanel(400, 120); }

}  // namespace

Image drawSliderTrack() { return cachedArt("hudSliderTrack", sliderTrack); }
Image drawSliderFill() { return cachedArt("hudSliderFill", sliderFill); }
Image drawGoalCard() { return cachedArt("hudGoalCard", cardPanel); }
Image drawNoMovePanel() { return cachedArt("hudNoMovePanel", noMovePanel); }

}  // namespace bh::content
