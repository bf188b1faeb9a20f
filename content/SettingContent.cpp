#include "content/SettingContent.h"

#include "art/paint/Palette.h"
#include "audio/SoundManager.h"
#include "content/PanelParts.h"
#include "level/GameController.h"
#include "panels/SettingView.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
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
constexpr Vec2 kHomeOffset{-86, -150};
constexpr Vec2 kReplayOffset{86, -150};
constexpr Vec2 kActionSize{150, 76};
// The page arrows sit on the card's side edges.
constexpr Vec2 kNextPageOffset{214, 70};
constexpr Vec2 kPrevPageOffset{-214, 70};
constexpr float kPageArrowSize = 64;
// Without home and replay, the switches move down to the card's middle.
constexpr float kMenuSwitchesDrop = 60;
// The comfort page: one row an option, its name on the left and its switch on the right.
constexpr float kOptionTop = 136;
// Five rows fall at 136, 70, 4, -62 and -128. A sixth would land at -194, its switch reaching down
// to -224, still inside the card's lower edge at -260.
constexpr float kOptionStep = 66;
constexpr float kOptionLabelX = -52;
constexpr float kOptionSwitchX = 128;
constexpr float kOptionSwitchSize = 60;

const Color kTitle = paletteColour("text.cream");

// One comfort option as data: the button's object name, its label, the view's method for a tap and
// the view's field that keeps the button. The last two are member pointers, so a single loop can
// wire every row.
struct OptionRow {
  const char* button;
  const char* text;
  void (SettingView::*tap)();
  Ref<UiButton> SettingView::*image;
};

// Table order is the order on screen, from the top down. A new option needs a tap method and an
// image field in SettingView before it can have a row.
const OptionRow kOptionRows[] = {
    {"tapLeftHanded", "Left-handed", &SettingView::tapLeftHanded, &SettingView::imgLeftHanded},
    {"tapReducedMotion", "Reduced motion", &SettingView::tapReducedMotion, &SettingView::imgReducedMotion},
    {"tapBallSymbols", "Ball symbols", &SettingView::tapBallSymbols, &SettingView::imgBallSymbols},
    {"tapHighContrast", "High contrast", &SettingView::tapHighContrast, &SettingView::imgHighContrast},
    {"tapAimGuide", "Full aim path", &SettingView::tapAimGuide, &SettingView::imgAimGuide},
};

// A switch shows its state: held, it only shrinks and darkens.
UiButton* switchButton(UiButton* button) {
  button->pressedSprite = {};
  return button;
}

// In a level the page also holds home and replay; elsewhere the switches stand in the
// middle of the card.
GameObject* buildSoundPage(Engine& e, GameObject* root, SettingView& view, bool inLevel) {
  GameObject* page = uiGroup(e, "SoundPage", root, {}, kCardSize)->gameObject();
  Vec2 down{0, inLevel ? 0 : kMenuSwitchesDrop};
  view.imgBgSound = switchButton(bindTap(roundButton(e, "tapMusic", page, PanelIcon::Music, ButtonColour::Blue, kMusicOffset - down, kSwitchSize), view, &SettingView::tapMusic));
  view.imgEffect = switchButton(bindTap(roundButton(e, "tapEffect", page, PanelIcon::Effects, ButtonColour::Purple, kEffectOffset - down, kSwitchSize), view, &SettingView::tapEffect));
  label(e, "MusicLabel", page, "Music", kMusicOffset - down - Vec2{0, kSwitchLabelBelow}, {.size = 26, .color = kTitle});
  label(e, "EffectLabel", page, "Effects", kEffectOffset - down - Vec2{0, kSwitchLabelBelow}, {.size = 26, .color = kTitle});
  if (inLevel) {
    bindTap(pillButton(e, "tapHome", page, ButtonColour::Blue, "HOME", kHomeOffset, kActionSize), view, &SettingView::tapHome);
    bindTap(pillButton(e, "tapReplay", page, ButtonColour::Orange, "REPLAY", kReplayOffset, kActionSize), view, &SettingView::tapReplay);
  }
  bindTap(roundButton(e, "tapNextPage", page, PanelIcon::Next, ButtonColour::Green, kNextPageOffset, kPageArrowSize), view, &SettingView::tapNextPage);
  return page;
}

GameObject* buildComfortPage(Engine& e, GameObject* root, SettingView& view) {
  GameObject* page = uiGroup(e, "ComfortPage", root, {}, kCardSize)->gameObject();
  // One pair of sprites serves all the rows, so it is made with the same icon, colour and size as
  // the buttons in the loop.
  view.optionOnSp = switchSprite(e, PanelIcon::Tick, ButtonColour::Green, kOptionSwitchSize, true);
  view.optionOffSp = switchSprite(e, PanelIcon::Tick, ButtonColour::Green, kOptionSwitchSize, false);
  float y = kOptionTop;
  for (const OptionRow& row : kOptionRows) {
    label(e, "OptionLabel", page, row.text, {kOptionLabelX, y}, {.size = 26, .color = kTitle});
    // The dot binds tighter than .*, so row.image is read first and then picks the field of view
    // to assign.
    view.*row.image = switchButton(bindTap(roundButton(e, row.button, page, PanelIcon::Tick, ButtonColour::Green, {kOptionSwitchX, y}, kOptionSwitchSize), view, row.tap));
    y -= kOptionStep;
  }
  // The next arrow turned round.
  UiButton* back = bindTap(roundButton(e, "tapPrevPage", page, PanelIcon::Next, ButtonColour::Green, kPrevPageOffset, kPageArrowSize), view, &SettingView::tapPrevPage);
  // A negative x scale mirrors the picture left to right; y is left alone.
  back->gameObject()->getComponent<UiImage>()->pose.scale = {-1, 1};
  // The panel opens on the sound page, so this one starts hidden, after its children are in place.
  page->setActive(false);
  return page;
}

GameObject* buildPanel(Engine& e, bool inLevel) {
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
  view->soundPage = buildSoundPage(e, root, *view, inLevel);
  view->comfortPage = buildComfortPage(e, root, *view);
  bindTap(roundButton(e, "tapCancel", root, PanelIcon::Close, ButtonColour::Red, kCloseOffset, kCloseSize), *view, &SettingView::tapCancel);
  return root;
}

}  // namespace

void buildSettingPanel(Engine& e, GameController& gc) { gc.settingView = buildPanel(e, true); }

void buildMenuSettings(Engine& e, Vec2 anchor, Vec2 offset, float size, bool mapTune) {
  UiButton* open = roundButton(e, "tapSound", nullptr, PanelIcon::Effects, ButtonColour::Blue, {}, size);
  auto* image = open->gameObject()->getComponent<UiImage>();
  image->anchor = anchor;
  image->offset = offset;
  // Made at the first tap, after the button, so it covers it; a scene whose panel is never
  // opened draws none of its art (the page downloads the title's first frame's art).
  open->onClick.connect(*open, [&e, mapTune, p = Ref<GameObject>()]() mutable {
    if (SoundManager* s = maybeService<SoundManager>()) s->playClickSound();
    if (!p) {
      p = Ref<GameObject>(buildPanel(e, false));
      p->getComponent<SettingView>()->mapTune = mapTune;
    }
    p->setActive(true);
  });
}

}  // namespace bh::content
