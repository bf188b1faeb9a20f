#include "content/HudContent.h"

#include "content/PanelParts.h"
#include "content/UiParts.h"

#include <string>

#include "art/anim/AnimArt.h"
#include "art/anim/LevelAnimations.h"
#include "art/paint/HudArt.h"
#include "art/paint/Palette.h"
#include "board/StaticSpriteGame.h"
#include "level/Compliment.h"
#include "level/DragonUIBaby.h"
#include "level/GameController.h"
#include "level/StarChallenge.h"
#include "level/TargetDragon.h"
#include "level/TargetIcon.h"
#include "level/TutView.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Curve.h"
#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace bh::content {

namespace {

// HUD layout, reference pixels of the 540 × 960 view; the band across the top is 62 high.
constexpr Vec2 kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f};
constexpr float kBandMiddle = -31;
constexpr Vec2 kSliderOffset{6, kBandMiddle};
constexpr Vec2 kSliderSize{200, 24};
constexpr Vec2 kSliderFill{186, 12};
constexpr Vec2 kStarSize{36, 36};
constexpr Vec2 kTargetOffset{-116, kBandMiddle};
constexpr Vec2 kTargetSize{54, 54};
constexpr Vec2 kTargetTextOffset{-84, kBandMiddle};
// The boxes the band's counters fit in: the coins from beside their icon to the score
// slider, the freed dragons from beside the face to the screen's edge.
constexpr float kCoinTextWidth = 104;
constexpr float kTargetTextWidth = 74;
constexpr Vec2 kComplimentOffset{0, 150};
// The goal card sits in the gap between the lowest row a classic board rises to and the
// shooter, so the board stays in view while the first shot is aimed.
constexpr Vec2 kCardOffset{0, -192};
constexpr Vec2 kCardSize{440, 86};
constexpr Vec2 kCardPictureOffset{-174, 0};
constexpr Vec2 kCardPictureSize{70, 70};
constexpr float kCardTextLeft = -132;
// From the text's left edge to the card's gold frame, less a margin.
constexpr float kCardTextWidth = 330;
// The out-of-moves notice covers the middle of the board until the game-over panel does.
constexpr Vec2 kNoMoveOffset{0, 20};
constexpr Vec2 kNoMoveSize{400, 120};
constexpr float kNoMoveTextWidth = 360;
constexpr Vec2 kFlyingCopySize{64, 64};

const Color kHudText{1, 1, 1, 1};
const Color kCardText = paletteColour("text.cream");

Sprite uiSprite(Engine& e, const Image& picture) { return e.renderer().makeSprite(picture, {1, 1}); }

// ---------------------------------------------------------------- pieces

GameObject* uiObject(Engine& e, const char* name, GameObject* parent = nullptr) {
  return e.createObject(name, parent);
}

UiImage* addImage(GameObject* o, const Sprite& sprite, Vec2 anchor, Vec2 offset, Vec2 size) {
  return addUiImage(o, sprite, anchor, offset, size);
}

UiText* addText(Engine& e, const char* name, GameObject* parent, const std::string& text, Vec2 anchor,
                Vec2 offset, float fontSize, Color color, TextAlignment::Align align, float fitWidth) {
  return addUiText(uiObject(e, name, parent), text, anchor, offset,
                   {.fontSize = fontSize, .color = color, .align = align, .fitWidth = fitWidth});
}

void buildScoreSlider(Engine& e, GameController& gc) {
  GameObject* o = uiObject(e, "SliderGame");
  auto* slider = o->addComponent<UiSlider>();
  slider->background = uiSprite(e, drawSliderTrack());
  slider->fill = uiSprite(e, drawSliderFill());
  slider->anchor = kTop;
  slider->offset = kSliderOffset;
  slider->size = kSliderSize;
  slider->fillSize = kSliderFill;
  gc.sliderGame = slider;
  gc.fillRectSlider = o;

  StarAnims stars = starAnimations(e.renderer());
  const float evenly[] = {0.4f, 0.7f, 1.0f};
  for (size_t i = 0; i < gc.starTargetList.size(); ++i) {
    GameObject* s = uiObject(e, ("StarTarget" + std::to_string(i)).c_str());
    addImage(s, stars.sprite, kTop, {slider->fillPointAt(evenly[i]).x, kBandMiddle + 1}, kStarSize);
    gc.starTargetList[i] = addStarChallenge(s, stars);
  }
}

TargetDragon* targetFace(Engine& e, const char* name, GameObject* parent, const Sprite& sprite,
                         const TargetAnims& anims) {
  GameObject* o = uiObject(e, name, parent);
  addImage(o, sprite, kTopRight, kTargetOffset, kTargetSize);
  o->addComponent<SkeletonAnimation>();
  auto* face = o->addComponent<TargetDragon>();
  face->normal = anims.normal;
  face->getItem = anims.getItem;
  return face;
}

void buildTargetIcon(Engine& e, GameController& gc) {
  GameObject* o = uiObject(e, "TargetIcon");
  // The copies fly to the icon's transform, so it sits where the faces are drawn.
  Vec2 at = uiPoint(e.screenSize(), kTopRight, kTargetOffset);
  o->transform.localPosition = {at.x, at.y, 0};
  auto* icon = o->addComponent<TargetIcon>();
  TargetAnims anims = targetAnimations(e.renderer());
  icon->babyDragon = targetFace(e, "TargetBaby", o, anims.babyIcon, anims);
  icon->dadDragon = targetFace(e, "TargetDad", o, anims.dadIcon, anims);
  icon->dadDragon->gameObject()->setActive(false);
  gc.targetIcon = icon;
  gc.txtTargetCount = addText(e, "TxtTargetCount", nullptr, "", kTopRight, kTargetTextOffset, 28, kHudText,
                              TextAlignment::Left, kTargetTextWidth);
}

void buildCompliment(Engine& e, GameController& gc) {
  GameObject* o = uiObject(e, "Compliment");
  ComplimentAnims words = complimentAnimations(e.renderer());
  // No sprite: the word shows once its clip plays.
  addImage(o, Sprite{}, kCentre, kComplimentOffset, words.size);
  o->addComponent<SkeletonAnimation>();
  auto* compliment = o->addComponent<Compliment>();
  compliment->great = words.great;
  compliment->nice = words.nice;
  compliment->perfect = words.perfect;
  o->setActive(false);
  gc.complimentView = compliment;
}

GameObject* goalPicture(Engine& e, const char* name, GameObject* card, bool dad, const std::string& wording) {
  GameObject* o = uiObject(e, name, card);
  Sprite picture = e.renderer().makeSprite(drawFlyingDragon(dad, 0, 256), {1, 1});
  addImage(uiObject(e, "Picture", o), picture, kCentre, kCardOffset + kCardPictureOffset, kCardPictureSize);
  addText(e, "Goal", o, wording, kCentre, kCardOffset + Vec2{kCardTextLeft, -14}, 21, kCardText,
          TextAlignment::Left, kCardTextWidth);
  return o;
}

void buildGoalCard(Engine& e, GameController& gc) {
  GameObject* card = uiObject(e, "TutView");
  addImage(uiObject(e, "Card", card), uiSprite(e, drawGoalCard()), kCentre, kCardOffset, kCardSize);
  addText(e, "Title", card, "YOUR GOAL", kCentre, kCardOffset + Vec2{kCardTextLeft, 17}, 18, hexColor(0xffd45a),
          TextAlignment::Left, kCardTextWidth);
  auto* tut = card->addComponent<TutView>();
  tut->babyDragon = goalPicture(e, "GoalBaby", card, false, "Free all the baby dragons!");
  tut->dadDragon = goalPicture(e, "GoalDad", card, true, "Free the dad dragon!");
  tut->dadDragon->setActive(false);
  card->setActive(false);
  gc.tutView = card;
  gc.tutV = tut;
}

void buildNoMoveNotice(Engine& e, GameController& gc) {
  GameObject* notice = uiObject(e, "NoMoveView");
  addImage(uiObject(e, "Panel", notice), uiSprite(e, drawNoMovePanel()), kCentre, kNoMoveOffset,
           kNoMoveSize);
  addText(e, "Text", notice, "Out of moves!", kCentre, kNoMoveOffset + Vec2{0, 3}, 40, kCardText,
          TextAlignment::Center, kNoMoveTextWidth);
  notice->setActive(false);
  gc.noMoveView = notice;
}

// The coin counter is made with the band; the box it fits in is the HUD's.
void fitCoinCounter(GameController& gc) {
  if (!gc.txtCoin) return;
  gc.txtCoin->width = kCoinTextWidth;
  gc.txtCoin->fit = true;
}

ObjectTemplate flyingCopy(const char* name, Sprite sprite, AnimationRef flap) {
  return ObjectTemplate(name, [name, sprite, flap](Engine& e) {
    GameObject* o = e.createObject(name);
    o->addComponent<DragonUIBaby>();
    GameObject* graphic = e.createObject("Graphic", o);
    // Moved by its transform, like any other object.
    addImage(graphic, sprite, {0, 0}, {}, kFlyingCopySize)->atTransform = true;
    graphic->addComponent<SkeletonAnimation>()->setAnimation(0, flap, true);
    return o;
  });
}

// Progress 0..1 to a fraction of the way; each starts at 0 and ends at 1. The first one
// (the height) climbs steadily; the others bend the sideways path.
std::vector<AnimationCurve> flightCurves() {
  return {
      AnimationCurve::easeInOut(0, 0, 1, 1),
      AnimationCurve::smooth({{0, 0}, {0.35f, -0.22f}, {1, 1}}),
      AnimationCurve::smooth({{0, 0}, {0.6f, 1.18f}, {1, 1}}),
      AnimationCurve::smooth({{0, 0}, {0.3f, 0.55f}, {1, 1}}),
  };
}

}  // namespace

void buildHudContent(Engine& e, GameController& gc) {
  fitCoinCounter(gc);
  buildScoreSlider(e, gc);
  buildTargetIcon(e, gc);
  buildCompliment(e, gc);
  buildGoalCard(e, gc);
  buildNoMoveNotice(e, gc);
}

void addDragonCopies(Engine& e, StaticSpriteGame& registry) {
  FlyingCopyAnims anims = flyingCopyAnimations(e.renderer());
  registry.dragonBabyUIPrefab = flyingCopy("DragonUIBaby", anims.baby, anims.fly);
  registry.dadDragonUIPrefab = flyingCopy("DragonUIDad", anims.dad, anims.flyDad);
  registry.animationC = flightCurves();
}

}  // namespace bh::content
