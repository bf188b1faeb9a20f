/*
 * Builds the two end-of-level overlays, won and lost, and hands their inactive roots to the game
 * controller. Each root stacks a dimmer, a card, two lines of text and its buttons, in that order,
 * so later parts lie over earlier ones. The buttons are plain pictures with text; what each one
 * does is recorded as an area and a level step in the root's ResultOverlay.
 */
#include "content/ResultContent.h"

#include "content/UiParts.h"

#include "content/art/ArtCache.h"
#include "level/GameController.h"
#include "panels/ResultOverlay.h"
#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace bh::content {

namespace {

// Serves as both the pixel size of the drawing and the size on screen, so the two stay in step.
constexpr Vec2 kCardSize{440, 330};
constexpr Vec2 kButtonSize{170, 70};

// A flat colour loses nothing when stretched, so 8 by 8 pixels are enough for the whole view.
Image dimmer() {
  Image img(8, 8);
  img.clear({0.05f, 0.04f, 0.12f, 0.62f});
  return img;
}

Image card() {
  Image img(static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y));
  img.fillRoundedRect({0, 0}, kCardSize, 36, Fill(hexColor(0x3b2a78)));
  // The two corners leave an 8 pixel rim of the darker colour on all sides.
  img.fillRoundedRect({8, 8}, kCardSize - Vec2{8, 8}, 30,
                      Fill::linear({0, 0}, {0, kCardSize.y},
                                   {{0, hexColor(0x5b46b0)}, {1, hexColor(0x8a73e0)}}));
  return img;
}

Image button(uint32_t top, uint32_t bottom) {
  Image img(static_cast<int>(kButtonSize.x), static_cast<int>(kButtonSize.y));
  // The inner face runs from (4, 6) to (166, 66), leaving a rim of 4 pixels, and 6 at the bottom,
  // where y is 0.
  img.fillRoundedRect({0, 0}, kButtonSize, 32, Fill(hexColor(0x2a1d55)));
  img.fillRoundedRect({4, 6}, kButtonSize - Vec2{4, 4}, 28,
                      Fill::linear({0, 0}, {0, kButtonSize.y}, {{0, hexColor(bottom)}, {1, hexColor(top)}}));
  return img;
}

// The whole panel, dimmer included, takes the presses on it.
UiImage* image(Engine& e, GameObject* parent, const Image& img, Vec2 offset, Vec2 size) {
  UiImage* panelPart = addUiImage(e.createObject("Image", parent),
                                  e.renderer().makeSprite(img, {1, 1}), {0.5f, 0.5f}, offset, size);
  panelPart->takesTaps = true;
  return panelPart;
}

void text(Engine& e, GameObject* parent, const std::string& s, Vec2 offset, float size) {
  addUiText(e.createObject("Text", parent), s, {0.5f, 0.5f}, offset, {.fontSize = size});
}

// The picture and the recorded area share one centre and size, so the visible button and its entry
// cannot drift apart. A levelStep of 0 replays the level and 1 goes on to the next.
void addButton(Engine& e, GameObject* root, ResultOverlay& overlay, const std::string& label,
               Vec2 centre, int levelStep, const Image& look) {
  image(e, root, look, centre, kButtonSize);
  text(e, root, label, centre, 30);
  overlay.buttons.push_back({centre, kButtonSize, levelStep});
}

GameObject* overlay(Engine& e, const char* name, const std::string& title,
                    const std::string& line, bool won) {
  GameObject* root = e.createObject(name);
  auto* result = root->addComponent<ResultOverlay>();
  image(e, root, cachedArt("result-dimmer", dimmer), {0, 0}, {2000, 2000});
  // Centred at 20 and 330 high, the card spans -145 to 185, which holds the title at 130 and
  // buttons reaching down to -95.
  image(e, root, cachedArt("result-card", card), {0, 20}, kCardSize);
  text(e, root, title, {0, 130}, 44);
  text(e, root, line, {0, 65}, 26);
  // Both pictures come from button(), so each needs its own cache key to keep its colours.
  Image replay = cachedArt("result-replay", [] { return button(0xffb347, 0xf07c1b); });
  Image next = cachedArt("result-next", [] { return button(0x7be07b, 0x2fa84f); });
  if (won) {
    // Centres 200 apart with buttons 170 wide leave a gap of 30 between them.
    addButton(e, root, *result, "Replay", {-100, -60}, 0, replay);
    addButton(e, root, *result, "Next", {100, -60}, 1, next);
  } else {
    addButton(e, root, *result, "Try again", {0, -60}, 0, replay);
  }
  root->setActive(false);
  return root;
}

}  // namespace

void buildResultOverlays(Engine& e, GameController& gc) {
  gc.winPanel = overlay(e, "WinOverlay", "Level complete!", "All the dragons are free", true);
  gc.gameOverPanel = overlay(e, "GameOverOverlay", "Out of moves", "A dragon is still waiting", false);
}

}  // namespace bh::content
