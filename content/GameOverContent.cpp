#include "content/GameOverContent.h"

#include "art/paint/DragonArt.h"
#include "art/paint/Palette.h"
#include "content/PanelParts.h"
#include "level/GameController.h"
#include "panels/GameOver.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace bh::content {

namespace {

// Layout, reference pixels from the middle of the view, y up. The whole card is the
// picture that drops in.
constexpr Vec2 kCardSize{460, 560};
constexpr Vec2 kRibbonOffset{0, 250};
constexpr Vec2 kRibbonSize{400, 106};
constexpr Vec2 kDragonOffset{0, 80};
constexpr Vec2 kDragonSize{250, 250};
constexpr Vec2 kLineOffset{0, -92};
// Narrow enough that the line breaks into two of a length, not one word under a long line.
constexpr float kLineWidth = 280;
constexpr float kLineSize = 26;
// The buttons keep clear of the frame and of each other.
constexpr Vec2 kHomeOffset{-92, -192};
constexpr Vec2 kReplayOffset{92, -192};
constexpr Vec2 kButtonSize{164, 80};

const Color kTitle = paletteColour("text.cream");

}  // namespace

void buildGameOverPanel(Engine& e, GameController& gc) {
  UiImage* backdrop = panelRoot(e, "GameOver");
  GameObject* root = backdrop->gameObject();
  auto* view = root->addComponent<GameOver>();
  UiElement* card = uiGroup(e, "ImgDragon", root, {}, kCardSize);
  GameObject* c = card->gameObject();
  picture(e, "Card", c, drawPanelCard(460, 560), {}, kCardSize);
  picture(e, "Ribbon", c, drawRibbon(400, 106), kRibbonOffset, kRibbonSize);
  label(e, "Title", c, "OUT OF MOVES", kRibbonOffset + Vec2{0, ribbonBandLift(106)}, {.size = 28, .color = kTitle});
  picture(e, "Dragon", c, drawSadDragon(), kDragonOffset, kDragonSize);
  label(e, "Line", c, "The baby dragons still need you!", kLineOffset, {.size = kLineSize, .color = kTitle})->width = kLineWidth;
  bindTap(pillButton(e, "tapHome", c, ButtonColour::Blue, "HOME", kHomeOffset, kButtonSize), *view, &GameOver::tapHome);
  bindTap(pillButton(e, "tapReplay", c, ButtonColour::Orange, "REPLAY", kReplayOffset, kButtonSize), *view,
          &GameOver::tapReplay);
  view->imgDragon = card;
  gc.gameOverPanel = root;
}

}  // namespace bh::content
