#include "content/WinContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/BagContent.h"
#include "content/PanelParts.h"
#include "content/UiParts.h"
#include "content/anim/AnimArt.h"
#include "content/anim/KeyedClip.h"
#include "content/anim/LevelAnimations.h"
#include "content/art/ArtCache.h"
#include "content/art/DragonArt.h"
#include "content/art/SceneArt.h"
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
constexpr Vec2 kCardSize{460, 540};
constexpr Vec2 kRibbonOffset{0, 232};
constexpr Vec2 kRibbonSize{420, 110};
// The dragon drops onto its spot and peeks over the ribbon; it comes to rest 100 below it.
constexpr Vec2 kDragonSpot{0, 440};
constexpr Vec2 kDragonSize{230, 230};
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
constexpr Vec2 kTickOffset{0, -290};
constexpr float kTickSize = 110;

const Color kTitle = hexColor(0xfff6d8);
constexpr int kChestPixels = 360;
const Color kGold = hexColor(0xffd54a);

// ---------------------------------------------------------------- art

Image happyDragon() {
  Image img(300, 300);
  img.draw(drawRays(300), 0, 0, 0.8f);
  paintDragon(img, {150, 163}, 72, babyDragonLook());
  return img;
}

void paintChestBody(Image& img, float s) {
  Fill wood = Fill::linear({0, s * 0.5f}, {0, s * 0.92f}, {{0, hexColor(0xc9782e)}, {1, hexColor(0x6e3a12)}});
  img.fillRoundedRect({s * 0.1f, s * 0.52f}, {s * 0.9f, s * 0.92f}, s * 0.05f, Fill(hexColor(0x3a1c06)));
  img.fillRoundedRect({s * 0.12f, s * 0.54f}, {s * 0.88f, s * 0.9f}, s * 0.04f, wood);
  for (float x : {0.22f, 0.72f})
    img.fillRoundedRect({s * x, s * 0.52f}, {s * (x + 0.06f), s * 0.92f}, s * 0.01f,
                        Fill::linear({0, 0}, {s * 0.06f, 0}, {{0, hexColor(0xfff0a0)}, {1, hexColor(0xb87a10)}}));
}

Image closedChest() {
  Image img(kChestPixels, kChestPixels);
  float s = kChestPixels;
  img.fillEllipse({s * 0.5f, s * 0.93f}, {s * 0.38f, s * 0.04f}, Fill(hexColor(0x000000, 0.3f)));
  paintChestBody(img, s);
  // The domed lid.
  img.fillRoundedRect({s * 0.08f, s * 0.3f}, {s * 0.92f, s * 0.56f}, s * 0.12f, Fill(hexColor(0x3a1c06)));
  img.fillRoundedRect({s * 0.1f, s * 0.32f}, {s * 0.9f, s * 0.54f}, s * 0.1f,
                      Fill::linear({0, s * 0.32f}, {0, s * 0.54f}, {{0, hexColor(0xe59a4a)}, {1, hexColor(0x8a4a18)}}));
  img.fillRoundedRect({s * 0.08f, s * 0.5f}, {s * 0.92f, s * 0.56f}, s * 0.02f,
                      Fill::linear({0, s * 0.5f}, {0, s * 0.56f}, {{0, hexColor(0xfff0a0)}, {1, hexColor(0xb87a10)}}));
  // The lock.
  img.fillRoundedRect({s * 0.43f, s * 0.47f}, {s * 0.57f, s * 0.64f}, s * 0.03f,
                      Fill::linear({0, s * 0.47f}, {0, s * 0.64f}, {{0, hexColor(0xfff3b0)}, {1, hexColor(0xc98a10)}}));
  img.fillCircle({s * 0.5f, s * 0.54f}, s * 0.022f, Fill(hexColor(0x3a1c06)));
  img.fillRoundedRect({s * 0.492f, s * 0.54f}, {s * 0.508f, s * 0.6f}, 2, Fill(hexColor(0x3a1c06)));
  img.fillEllipse({s * 0.35f, s * 0.37f}, {s * 0.16f, s * 0.03f}, Fill(hexColor(0xffffff, 0.25f)));
  return img;
}

Image openChest(SPECIALBALL_TYPE reward) {
  Image img(kChestPixels, kChestPixels);
  float s = kChestPixels;
  img.draw(drawRays(kChestPixels), 0, -kChestPixels / 10, 0.9f);
  img.fillEllipse({s * 0.5f, s * 0.93f}, {s * 0.38f, s * 0.04f}, Fill(hexColor(0x000000, 0.3f)));
  // The lid thrown back, seen from inside.
  std::vector<Vec2> lid{{s * 0.12f, s * 0.52f}, {s * 0.88f, s * 0.52f}, {s * 0.82f, s * 0.3f}, {s * 0.18f, s * 0.3f}};
  img.fillPolygon(lid, Fill::linear({0, s * 0.3f}, {0, s * 0.52f}, {{0, hexColor(0x8a4a18)}, {1, hexColor(0x3a1c06)}}));
  img.fillEllipse({s * 0.5f, s * 0.54f}, {s * 0.38f, s * 0.06f}, Fill(hexColor(0xfff2a0, 0.9f)));
  Image ball = drawSpecialBall(reward).resized(kChestPixels * 13 / 30, kChestPixels * 13 / 30);
  img.draw(ball, kChestPixels * 17 / 60, kChestPixels * 11 / 60);
  paintChestBody(img, s);
  return img;
}

Image fireworkSpark() {
  Image img(32, 32);
  img.fillCircle({16, 16}, 15, Fill::radial({16, 16}, 15, {{0, hexColor(0xffffff)}, {0.4f, hexColor(0xffffff, 0.8f)}, {1, hexColor(0xffffff, 0)}}));
  return img;
}

// ---------------------------------------------------------------- clips

AnimationRef shakeClip() {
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
  c.closed = r.makeSprite(cachedArt("chestClosed", closedChest), {1, 1});
  c.normal = keyedClip("chestNormal", 1.2f,
                       {{0, {}, {1, 1}, 0, 1, 0},
                        {0.3f, {0, 0.02f}, {0.97f, 1.04f}, -3, 1, 0},
                        {0.6f, {}, {1.03f, 0.97f}, 0, 1, 0},
                        {0.9f, {0, 0.02f}, {0.97f, 1.04f}, 3, 1, 0},
                        {1.2f, {}, {1, 1}, 0, 1, 0}},
                       {c.closed});
  auto opening = [&](const char* name, SPECIALBALL_TYPE reward) {
    Sprite open = r.makeSprite(cachedArt(std::string("chestOpen") + name, [reward] { return openChest(reward); }), {1, 1});
    return keyedClip(name, 0.9f,
                     {{0, {}, {1, 1}, 0, 1, 0},
                      {0.15f, {}, {1.15f, 0.85f}, 0, 1, 0, Ease::In},
                      {0.18f, {}, {1.15f, 0.85f}, 0, 1, 1, Ease::Step},
                      {0.4f, {0, 0.04f}, {0.92f, 1.12f}, 0, 1, 1, Ease::Out},
                      {0.6f, {}, {1.05f, 0.97f}, 0, 1, 1},
                      {0.9f, {}, {1, 1}, 0, 1, 1}},
                     {c.closed, open});
  };
  c.fire = opening("chestFire", SPECIAL_FIRE);
  c.bomb = opening("chestBomb", SPECIAL_BOOM);
  c.lightning = opening("chestLightning", SPECIAL_LIGHTNING);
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
  fitLine(*view.coinBonusTxt, kBonusSize.x - 90);
}

void buildFireworks(Engine& e, GameObject* parent, WinView& view) {
  GameObject* o = e.createObject("FireWork", parent);
  auto* fx = o->addComponent<UiParticles>();
  fx->offset = {0, 160};
  fx->size = {540, 520};
  fx->sprites = {e.renderer().makeSprite(cachedArt("fireworkSpark", fireworkSpark), {1, 1}),
                 e.renderer().makeSprite(drawStar(StarLook::Lit, 64), {1, 1})};
  fx->colors = {hexColor(0xffe066), hexColor(0xff6fa8), hexColor(0x7de3ff), hexColor(0xa6ff7a), hexColor(0xffffff)};
  fx->bursts = 4;
  view.fireWork = fx;
}

void buildMain(Engine& e, GameObject* root, WinView& view) {
  UiElement* main = uiGroup(e, "ViewMainUI", root, {}, {540, 960});
  // The dragon drops in behind the card's top.
  UiElement* spot = uiGroup(e, "DragonSpot", main->gameObject(), kDragonSpot, kDragonSize);
  view.imgDragon = picture(e, "ImgDragon", spot->gameObject(), cachedArt("winDragon", happyDragon), {}, kDragonSize);
  UiElement* shaker = uiGroup(e, "Shaker", main->gameObject(), {}, {540, 960});
  shaker->gameObject()->addComponent<UiAnimator>()->addState("SHAKE", shakeClip());
  GameObject* card = shaker->gameObject();
  picture(e, "Card", card, drawPanelCard(460, 540), kCardOffset, kCardSize);
  picture(e, "Ribbon", card, drawRibbon(420, 110), kRibbonOffset, kRibbonSize);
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
  tick->gameObject()->setActive(false);
  chest->btTap = tick->gameObject();
  view.chest = chest;
  o->setActive(false);
}

}  // namespace

void buildWinPanel(Engine& e, GameController& gc) {
  UiImage* backdrop = panelRoot(e, "WinView");
  GameObject* root = backdrop->gameObject();
  auto* view = root->addComponent<WinView>();
  buildMain(e, root, *view);
  buildChest(e, root, *view);
  gc.winPanel = root;
}

}  // namespace bh::content
