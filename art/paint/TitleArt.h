#pragma once
#include "art/paint/ScenePainter.h"
#include "platform/render/Image.h"

namespace bh::content {

/// The title's sky, one pixel a reference pixel (540 × 960 for the frame): a dusk-to-day
/// gradient with clouds and hills, and a floating grassy ledge whose flat top runs through
/// ledgeTop (pixels from the frame's top, centred across, ledgeWidth wide); with a reach,
/// the same scene around the frame for a window of another shape.
Image drawTitleSky(float ledgeTop, float ledgeWidth, SceneReach reach = {});
/// The game's logo, px wide (two thirds as high): "Bubble Hatch" in bubble lettering,
/// a baby dragon hatching from its ball beside the words and bubbles around them. Its
/// lowest drawing touches the bottom edge (where the logo stands on the ledge).
Image drawTitleLogo(int px);
/// The play button with its lettering, px wide (0.36 as high), on the shared pill;
/// pressed, it sits down on its lip.
Image drawPlayButton(int px, bool pressed = false);
/// The store buttons, px wide (0.8 as high), on the shared pill: a gold star (rate the
/// game) and a gift of bubbles (the other app).
Image drawRateButton(int px, bool pressed = false);
Image drawMoreGamesButton(int px, bool pressed = false);
/// The other app's sign: a ribbon-tied gift box with three balls spilling over its lid,
/// s pixels from its middle to its sides, standing on c.
void paintBubbleGift(Image& img, Vec2 c, float s);
/// The plank under the two store buttons, px wide (a fifth as high).
Image drawStoreShelf(int px);
/// A soft five-pointed star with a glow, px × px.
Image drawTwinkleStar(int px);

}  // namespace bh::content
