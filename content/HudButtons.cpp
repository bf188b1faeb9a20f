/*
 * Builds the two round corner buttons, whose taps go straight to the GameController, and a wallet
 * strip that starts hidden and is handed to the controller to show and update.
 */
#include "content/HudButtons.h"

#include <string>

#include "art/paint/Palette.h"
#include "art/paint/SceneArt.h"
#include "content/Layout.h"
#include "content/PanelParts.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace bh::content {

namespace {

// Clear of the mascot on the left and the bag on the right, above the ad banner.
constexpr Vec2 kSettingAnchor{0, 0}, kShopAnchor{1, 0};
// Measured from the corner to the button's middle: at a size of 58, 36 leaves 7 between the button
// and the side of the view.
constexpr Vec2 kSettingOffset{36, 104};
constexpr Vec2 kShopOffset{-36, 104};
constexpr float kButtonSize = 58;
constexpr Vec2 kTopPanelSize{170, 54};

UiButton* cornerButton(Engine& e, const char* name, PanelIcon icon, ButtonColour colour, Vec2 anchor, Vec2 offset) {
  UiButton* button = roundButton(e, name, nullptr, icon, colour, offset, kButtonSize);
  // The button is made without an anchor, so its corner is set afterwards on the image, which must
  // sit on the same object as the button.
  button->gameObject()->getComponent<UiImage>()->anchor = anchor;
  return button;
}

}  // namespace

void buildHudButtons(Engine& e, GameController& gc) {
  bindTap(cornerButton(e, "tapSettingBt", PanelIcon::Settings, ButtonColour::Purple, kSettingAnchor, kSettingOffset), gc,
          &GameController::tapSettingBt);
  bindTap(cornerButton(e, "tapShopBt", PanelIcon::Shop, ButtonColour::Green, kShopAnchor, kShopOffset), gc,
          &GameController::tapShopBt);
}

void buildTopPanel(Engine& e, GameController& gc) {
  // Over the HUD's own wallet, which the panels' backdrop dims.
  UiElement* strip = uiGroup(e, "NewTopPanel", nullptr, {kTopPanelSize.x * 0.5f + 6, -layout::kHudBandHeight * 0.5f},
                             kTopPanelSize);
  // Hung from the top left corner: the offset of 85 + 6 leaves a margin of 6 at the left.
  strip->anchor = {0, 1};
  GameObject* o = strip->gameObject();
  picture(e, "Inset", o, drawInset(170, 54), {}, kTopPanelSize);
  picture(e, "Coin", o, drawCoinIcon(), {-55, 0}, {40, 40});
  // Shows the sum held at build time; a later change of sumCoin needs this text set again.
  gc.topSumCoin = label(e, "topSumCoin", o, std::to_string(gc.sumCoin), {12, 0}, {.size = 30, .color = paletteColour("text.gold")});
  o->setActive(false);
  gc.newTopPanel = o;
}

}  // namespace bh::content
