#include "content/SettingContent.h"

#include "content/PanelParts.h"
#include "level/GameController.h"
#include "panels/SettingView.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace bh::content {

namespace {

// Layout, reference pixels from the middle of the view, y up.
constexpr Vec2 kCardSize{440, 520};
constexpr Vec2 kRibbonOffset{0, 228};
constexpr Vec2 kRibbonSize{380, 100};
constexpr Vec2 kCloseOffset{190, 222};
constexpr float kCloseSize = 74;
constexpr Vec2 kMusicOffset{-90, 70};
constexpr Vec2 kEffectOffset{90, 70};
constexpr float kSwitchSize = 120;
constexpr float kSwitchLabelBelow = 88;
constexpr Vec2 kHomeOffset{-95, -150};
constexpr Vec2 kReplayOffset{95, -150};
constexpr Vec2 kActionSize{170, 80};

const Color kTitle = hexColor(0xfff6d8);

}  // namespace

void buildSettingPanel(Engine& e, GameController& gc) {
  UiImage* backdrop = panelRoot(e, "SettingView");
  GameObject* root = backdrop->gameObject();
  auto* view = root->addComponent<SettingView>();
  addPanelAnimator(root);
  view->bgOnSp = switchSprite(e, PanelIcon::Music, ButtonColour::Blue, kSwitchSize, true);
  view->bgOffSp = switchSprite(e, PanelIcon::Music, ButtonColour::Blue, kSwitchSize, false);
  view->effectOnSp = switchSprite(e, PanelIcon::Effects, ButtonColour::Purple, kSwitchSize, true);
  view->effectOffSp = switchSprite(e, PanelIcon::Effects, ButtonColour::Purple, kSwitchSize, false);

  picture(e, "Card", root, drawPanelCard(440, 520), {}, kCardSize);
  picture(e, "Ribbon", root, drawRibbon(380, 100), kRibbonOffset, kRibbonSize);
  label(e, "Title", root, "SETTINGS", kRibbonOffset + Vec2{0, ribbonBandLift(100)}, {.size = 36, .color = kTitle});
  view->imgBgSound = bindTap(roundButton(e, "tapMusic", root, PanelIcon::Music, ButtonColour::Blue, kMusicOffset, kSwitchSize), *view, &SettingView::tapMusic);
  view->imgEffect = bindTap(roundButton(e, "tapEffect", root, PanelIcon::Effects, ButtonColour::Purple, kEffectOffset, kSwitchSize), *view, &SettingView::tapEffect);
  // A switch shows its state: held, it only shrinks and darkens.
  view->imgBgSound->pressedSprite = {};
  view->imgEffect->pressedSprite = {};
  label(e, "MusicLabel", root, "Music", kMusicOffset - Vec2{0, kSwitchLabelBelow}, {.size = 26, .color = kTitle});
  label(e, "EffectLabel", root, "Effects", kEffectOffset - Vec2{0, kSwitchLabelBelow}, {.size = 26, .color = kTitle});
  bindTap(pillButton(e, "tapHome", root, ButtonColour::Blue, "HOME", kHomeOffset, kActionSize), *view, &SettingView::tapHome);
  bindTap(pillButton(e, "tapReplay", root, ButtonColour::Orange, "REPLAY", kReplayOffset, kActionSize), *view, &SettingView::tapReplay);
  bindTap(roundButton(e, "tapCancel", root, PanelIcon::Close, ButtonColour::Red, kCloseOffset, kCloseSize), *view, &SettingView::tapCancel);
  gc.settingView = root;
}

}  // namespace bh::content
