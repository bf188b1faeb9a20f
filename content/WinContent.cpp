/*
 * Builds the win panel as a tree of UI objects and ties it to its WinView and the game controller.
 * Under one root sit two halves: the main group with the dragon, card, stars, bonus, button and
 * fireworks, and the chest with its labels and tick. Both are left switched off, and the view
 * keeps pointers through which they can be shown. Taps on NEXT and the tick go to the view, while
 * a tap on the chest goes to its Chest component.
 */
#include "content/WinContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/anim/AnimArt.h"
#include "art/anim/KeyedClip.h"
#include "art/anim/LevelAnimations.h"
#include "art/paint/DragonArt.h"
#include "art/paint/Palette.h"
#include "art/paint/SceneArt.h"
#include "art/paint/WinArt.h"
#include "content/PanelParts.h"
#include "content/UiParts.h"
#include "level/GameController.h"
#include "level/StarChallenge.h"
#include "panels/Chest.h"
#include "panels/WinView.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiParticles.h"
#include "platform/ui/UiText.h"

namespace bh::content {

namespace {

// Layout, reference pixels from the middle of the view, y up.
constexpr Vec2 kCardOffset{0, -30};
// The card spans y -300 to 240, so the ribbon centred at 232 straddles its top edge. buildMain and
// buildBonus write the art sizes out again as plain numbers; change both together or the picture
// no longer matches its box.
constexpr Vec2 kCardSize{460, 540};
constexpr Vec2 kRibbonOffset{0, 232};
constexpr Vec2 kRibbonSize{420, 110};
// The dragon drops onto its spot and peeks over the ribbon; it comes to rest 100 below it.
constexpr Vec2 kDragonSpot{0, 440};
constexpr Vec2 kDragonSize{230, 230};
// Left, middle, right: index i here is also the slot in WinView's starList.
constexpr Vec2 kStarOffsets[3] = {{-125, 120}, {0, 140}, {125, 120}};
constexpr float kStarSizes[3] = {104, 132, 104};
constexpr Vec2 kBonusOffset{0, 10};
constexpr Vec2 kBonusSize{220, 70};
constexpr Vec2 kNextOffset{0, -150};
constexpr Vec2 kNextSize{240, 92};
constexpr Vec2 kChestOffset{0, 20};
constexpr Vec2 kChestSize{300, 300};
// From the chest's middle. The tick sits below where NEXT shows once it is tapped, so a
// double tap cannot reach NEXT.
constexpr Vec2 kChestTitleOffset{0, 240};
// With the chest 20 above the middle, the tick is centred at -270 and reaches from -325 to -215.
// NEXT ends at -196, so 19 pixels part them.
constexpr Vec2 kTickOffset{0, -290};
constexpr float kTickSize = 110;

const Color kTitle = paletteColour("text.cream");
const Color kGold = paletteColour("text.gold");

// ---------------------------------------------------------------- clips

AnimationRef shakeClip() {
  // Scale and turn swing less each time, and the last key equals the first, so the card ends
  // exactly as it was built.
  return keyedClip("panelShake", 0.4f,
                   {{0, {}, {1, 1}},
                    {0.08f, {}, {1.06f, 0.95f}, -1.5f},
                    {0.18f, {}, {0.97f, 1.04f}, 1.2f},
                    {0.28f, {}, {1.02f, 0.99f}, -0.5f},
                    {0.4f, {}, {1, 1}}});
}

struct ChestClips {
  Sprite closed;
  AnimationRef normal, fire, bomb, lightning;
};

ChestClips chestClips(Renderer& r) {
  ChestClips c;
  c.closed = r.makeSprite(drawClosedChest(), {1, 1});
  // First and last keys match, so the rocking can repeat without a jump.
  c.normal = keyedClip("chestNormal", 1.2f,
                       {{0, {}, {1, 1}, 0, 1, 0},
                        {0.3f, {0, 0.02f}, {0.97f, 1.04f}, -3, 1, 0},
                        {0.6f, {}, {1.03f, 0.97f}, 0, 1, 0},
                        {0.9f, {0, 0.02f}, {0.97f, 1.04f}, 3, 1, 0},
                        {1.2f, {}, {1, 1}, 0, 1, 0}},
                       {c.closed});
  // Needs c.closed already made, as it is the first picture of the clip. The squash reached at
  // 0.15 s is held at 0.18 s, where the picture index steps from 0 to 1, so the swap happens at
  // the flattest moment. A stretch to 1.12 follows, and the clip settles at scale 1 on the open
  // chest.
  auto opening = [&](const char* name, ChestReward reward) {
    Sprite open = r.makeSprite(drawOpenChest(reward), {1, 1});
    return keyedClip(name, 0.9f,
                     {{0, {}, {1, 1}, 0, 1, 0},
                      {0.15f, {}, {1.15f, 0.85f}, 0, 1, 0, Ease::In},
                      {0.18f, {}, {1.15f, 0.85f}, 0, 1, 1, Ease::Step},
                      {0.4f, {0, 0.04f}, {0.92f, 1.12f}, 0, 1, 1, Ease::Out},
                      {0.6f, {}, {1.05f, 0.97f}, 0, 1, 1},
                      {0.9f, {}, {1, 1}, 0, 1, 1}},
                     {c.closed, open});
  };
  c.fire = opening("chestFire", ChestReward::Fire);
  c.bomb = opening("chestBomb", ChestReward::Bomb);
  c.lightning = opening("chestLightning", ChestReward::Lightning);
  return c;
}

// ---------------------------------------------------------------- pieces

void buildStars(Engine& e, GameObject* parent, WinView& view) {
  StarAnims stars = starAnimations(e.renderer());
  for (int i = 0; i < 3; ++i) {
    GameObject* s = e.createObject("Star" + std::to_string(i), parent);
    auto* image = s->addComponent<UiImage>();
    image->sprite = stars.sprite;
    image->offset = kStarOffsets[i];
    image->size = {kStarSizes[i], kStarSizes[i]};
    view.starList[i] = addStarChallenge(s, stars);
  }
}

void buildBonus(Engine& e, GameObject* parent, WinView& view) {
  picture(e, "BonusInset", parent, drawInset(220, 70), kBonusOffset, kBonusSize);
  picture(e, "BonusCoin", parent, drawCoinIcon(), kBonusOffset + Vec2{-62, 0}, {52, 52});
  view.coinBonusTxt = label(e, "coinBonusTxt", parent, "+0", kBonusOffset + Vec2{22, 0}, {.size = 40, .color = kGold});
  // The amount gets 130 of the inset's 220 pixels, since the coin takes the left end. More digits
  // shrink the font instead of running past the inset.
  fitLine(*view.coinBonusTxt, kBonusSize.x - 90);
}

// Hung from the main group and not from the card, so the shake leaves the bursts where they are.
void buildFireworks(Engine& e, GameObject* parent, WinView& view) {
  GameObject* o = e.createObject("FireWork", parent);
  auto* fx = o->addComponent<UiParticles>();
  fx->offset = {0, 160};
  fx->size = {540, 520};
  fx->sprites = {e.renderer().makeSprite(drawFireworkSpark(), {1, 1}),
                 e.renderer().makeSprite(drawStar(StarLook::Lit, 64), {1, 1})};
  fx->colors = {hexColor(0xffe066), hexColor(0xff6fa8), hexColor(0x7de3ff), hexColor(0xa6ff7a), hexColor(0xffffff)};
  fx->bursts = 4;
  view.fireWork = fx;
}

void buildMain(Engine& e, GameObject* root, WinView& view) {
  UiElement* main = uiGroup(e, "ViewMainUI", root, {}, {540, 960});
  // The dragon drops in behind the card's top.
  UiElement* spot = uiGroup(e, "DragonSpot", main->gameObject(), kDragonSpot, kDragonSize);
  view.imgDragon = picture(e, "ImgDragon", spot->gameObject(), drawHappyDragon(), {}, kDragonSize);
  // The clip scales and turns this whole group, so whatever must shake with the card goes under
  // it; the dragon's spot stays outside.
  UiElement* shaker = uiGroup(e, "Shaker", main->gameObject(), {}, {540, 960});
  shaker->gameObject()->addComponent<UiAnimator>()->addState("SHAKE", shakeClip());
  GameObject* card = shaker->gameObject();
  picture(e, "Card", card, drawPanelCard(460, 540), kCardOffset, kCardSize);
  picture(e, "Ribbon", card, drawRibbon(420, 110), kRibbonOffset, kRibbonSize);
  // The lift is worked out from the ribbon's height, so this 110 must stay equal to the one given
  // to drawRibbon for the text to sit on the band.
  view.lvTxt = label(e, "lvTxt", card, "", kRibbonOffset + Vec2{0, ribbonBandLift(110)}, {.size = 40, .color = kTitle});
  fitLine(*view.lvTxt, kRibbonSize.x - 120);
  buildStars(e, card, view);
  buildBonus(e, card, view);
  bindTap(pillButton(e, "tapNext", card, ButtonColour::Green, "NEXT", kNextOffset, kNextSize), view, &WinView::tapNext);
  buildFireworks(e, main->gameObject(), view);
  view.viewMainUI = main->gameObject();
  main->gameObject()->setActive(false);
}

// The chest carries its title and tick, so the panel shows and hides them with it.
void buildChest(Engine& e, GameObject* root, WinView& view) {
  ChestClips clips = chestClips(e.renderer());
  GameObject* o = e.createObject("openChest", root);
  auto* image = o->addComponent<UiImage>();
  image->sprite = clips.closed;
  image->offset = kChestOffset;
  image->size = kChestSize;
  image->takesTaps = true;
  o->addComponent<SkeletonAnimation>();
  auto* chest = o->addComponent<Chest>();
  chest->normal = clips.normal;
  chest->fire = clips.fire;
  chest->bomb = clips.bomb;
  chest->lightning = clips.lightning;
  bindTap(o->addComponent<UiButton>(), *chest, &Chest::openChest);
  label(e, "ChestTitle", o, "A FREE GIFT!", kChestTitleOffset, {.size = 46, .color = kGold, .shadow = 4});
  label(e, "ChestHint", o, "Tap the chest to open it", kChestTitleOffset + Vec2{0, -55}, {.size = 26, .color = kTitle});
  UiButton* tick = bindTap(roundButton(e, "tapTickChest", o, PanelIcon::Tick, ButtonColour::Green, kTickOffset, kTickSize),
                           view, &WinView::tapTickChest);
  // Starts hidden; Chest gets the pointer as btTap, which is its way to reach the button.
  tick->gameObject()->setActive(false);
  chest->btTap = tick->gameObject();
  view.chest = chest;
  o->setActive(false);
}

}  // namespace

// The view must be on the root before the two halves are built, because they store their pieces in
// it. The root itself is not switched off here.
void buildWinPanel(Engine& e, GameController& gc) {
  UiImage* backdrop = panelRoot(e, "WinView");
  GameObject* root = backdrop->gameObject();
  auto* view = root->addComponent<WinView>();
  buildMain(e, root, *view);
  buildChest(e, root, *view);
  gc.winPanel = root;
}

}  // namespace bh::content
