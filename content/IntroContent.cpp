#include "content/IntroContent.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "art/anim/AnimArt.h"
#include "art/paint/BallArt.h"
#include "art/paint/IntroArt.h"
#include "content/Layout.h"
#include "content/ViewCover.h"
#include "level/GameController.h"
#include "level/IntroGame.h"
#include "platform/anim/Animation.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shooter/Gunn.h"
#include "shooter/ShopDragonController.h"
#include "shooter/ShotAndAim.h"
#include "shooter/TutDragonShop.h"
#include "shooter/TutSwapBall.h"

namespace bh::content {

namespace {

// ---------------------------------------------------------------- numbers

// The aiming tutorial, in reference pixels from the middle of the view. Its gun sits on
// the real gun's fire position, so the lesson reads over the dimmed level.
constexpr float kPxPerUnit = layout::kScreen.y / (2 * layout::kCameraHalfHeight);
constexpr Vec2 kAimGun{0, (layout::kGunPosition.y + layout::kFirePos.y) * kPxPerUnit};
constexpr float kAimFrom = 112, kAimTo = 70;  // degrees: the drag sweeps from left to right
constexpr float kAimFinger = 160;             // the finger's distance from the gun
constexpr float kAimReach = 430;              // where the shot comes to rest
constexpr int kAimDots = 9;
constexpr float kAimDotSize = 18;
constexpr float kAimBallSize = layout::kBallSize * kPxPerUnit;
constexpr Vec2 kAimHandSize{92, 115};
constexpr Vec2 kTickCentre{-150, 30};
constexpr float kTickSize = 92;

// One cycle of the aiming lesson (seconds): press, drag, let go, the shot flies, rests
// and bursts with its colour, then the balls come back.
constexpr float kAimCycle = 3.6f;
constexpr float kPress = 0.3f, kDragFrom = 0.45f, kDragTo = 1.65f, kRelease = 1.8f;
constexpr float kRest = 2.2f, kBurst = 2.45f;
constexpr float kGoneSeconds = 0.35f;

constexpr Vec2 kTipHandSize{1.28f, 1.6f};
// The fingertip of the hand image, 0..1 from its bottom-left.
constexpr Vec2 kFingertip{44.0f / 120, 1 - 6.0f / 150};
constexpr float kSwapCycle = 1.1f, kSwapTap = 0.45f;
constexpr float kBagTipLength = 2.2f, kBagTap = 0.55f;

const Color kCaption{1, 0.96f, 0.82f, 1};

// ---------------------------------------------------------------- timing helpers

// Progress through [from, to], held at both ends.
float span(float t, float from, float to) { return clamp01((t - from) / (to - from)); }
float eased(float t, float from, float to) { return ease(Ease::InOut, span(t, from, to)); }
Vec2 lerp(Vec2 a, Vec2 b, float k) { return a + (b - a) * k; }
Vec2 direction(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)}; }

AnimationRef posed(std::string name, float duration, std::function<Pose(float)> pose,
                   std::vector<AnimationEvent> events = {}) {
  AnimationDef def;
  def.name = std::move(name);
  def.duration = duration;
  def.events = std::move(events);
  def.pose = std::move(pose);
  return makeAnimation(std::move(def));
}

// Where the lesson's aim points at a time of its cycle.
float aimAngle(float t) { return kAimFrom + (kAimTo - kAimFrom) * eased(t, kDragFrom, kDragTo); }
Vec2 aimRest() { return kAimGun + direction(kAimTo) * kAimReach; }

// A pose that moves a drawing of that size by a shift in reference pixels (or world units).
Pose shifted(Vec2 by, Vec2 size) {
  Pose p;
  p.offset = {by.x / size.x, by.y / size.y};
  return p;
}

// ---------------------------------------------------------------- small components

// ---------------------------------------------------------------- builders

UiImage* uiPicture(Engine& e, const char* name, GameObject* parent, const Sprite& sprite, Vec2 offset,
                   Vec2 size) {
  GameObject* o = e.createObject(name, parent);
  auto* img = o->addComponent<UiImage>();
  img->sprite = sprite;
  img->offset = offset;
  img->size = size;
  return img;
}

void uiCaption(Engine& e, GameObject* parent, const std::string& text, Vec2 offset, float size) {
  auto* t = e.createObject("Caption", parent)->addComponent<UiText>();
  t->text = text;
  t->offset = offset;
  t->fontSize = size;
  t->color = kCaption;
  t->bold = true;
}

void play(GameObject* o, AnimationRef clip, bool loop) {
  o->addComponent<SkeletonAnimation>()->setAnimation(0, std::move(clip), loop);
}

// Fades the lesson out, then hides it by name.
AnimationRef goneClip() {
  AnimationDef def;
  def.name = "Gone";
  def.duration = kGoneSeconds;
  Pose gone;
  gone.alpha = 0;
  def.keys = {{0, {}}, {kGoneSeconds, gone, Ease::Linear}};
  def.events = {{kGoneSeconds, "finishGoneView"}};
  return makeAnimation(std::move(def));
}

// The finger: appears, presses, drags the aim across, lets go and leaves. Its clip
// carries the lesson's events.
AnimationRef aimHandClip() {
  return posed("aimAndShoot", kAimCycle,
               [](float t) {
                 Vec2 at = direction(aimAngle(t)) * kAimFinger;
                 Pose p = shifted(at, kAimHandSize);
                 float down = span(t, kPress, kDragFrom) - span(t, kDragTo + 0.1f, kRelease);
                 p.scale = Vec2{1, 1} * (1.15f - 0.15f * span(t, 0, kPress) - 0.12f * down);
                 p.alpha = span(t, 0, kPress) * (1 - span(t, 2.0f, 2.4f));
                 p.offset.y -= 0.25f * span(t, 2.0f, 2.4f);
                 return p;
               },
               {{kRelease, "fire"}, {kRest, "stopBall"}, {kBurst, "explode"}});
}

// Dot i of the aim line while the finger holds it, a glow running out along it.
AnimationRef aimDotClip(int i) {
  return posed("aimDot", kAimCycle, [i](float t) {
    float dist = 70 + i * ((kAimReach - 70) / (kAimDots - 1));
    Pose p = shifted(direction(aimAngle(t)) * dist, {kAimDotSize, kAimDotSize});
    float wave = 0.5f + 0.5f * std::sin(2 * kPi * (2.2f * t - 0.13f * i));
    p.scale = Vec2{1, 1} * (0.75f + 0.4f * wave);
    bool held = t >= kDragFrom && t < kRelease;
    p.alpha = held ? (0.45f + 0.55f * wave) * span(t, kDragFrom, kDragFrom + 0.15f + 0.03f * i) : 0;
    return p;
  });
}

// The shot: leaves the gun on release, rests at the cluster, bursts with it.
AnimationRef aimShotClip() {
  return posed("aimShot", kAimCycle, [](float t) {
    Pose p = shifted((aimRest() - kAimGun) * span(t, kRelease, kRest), {kAimBallSize, kAimBallSize});
    p.alpha = t >= kRelease ? 1 - span(t, kBurst, kBurst + 0.25f) : 0;
    float squash = span(t, kRest, kRest + 0.08f) - span(t, kRest + 0.08f, kRest + 0.2f);
    p.scale = {1 + 0.15f * squash + 0.5f * span(t, kBurst, kBurst + 0.25f),
               1 - 0.15f * squash + 0.5f * span(t, kBurst, kBurst + 0.25f)};
    return p;
  });
}

// A ball of the waiting cluster: bursts with the shot, then grows back for the next cycle.
AnimationRef aimClusterClip(float delay) {
  return posed("aimCluster", kAimCycle, [delay](float t) {
    Pose p;
    float pop = span(t, kBurst + delay, kBurst + delay + 0.25f);
    float back = span(t, 3.1f + delay, 3.45f);
    bool gone = t >= kBurst + delay + 0.25f && t < 3.1f + delay;
    p.scale = Vec2{1, 1} * (t < 3 ? 1 + 0.5f * pop : 0.4f + 0.6f * back);
    p.alpha = gone ? 0 : (t < 3 ? 1 - pop : back);
    return p;
  });
}

AnimationRef aimBurstClip() {
  return posed("aimBurst", kAimCycle, [](float t) {
    Pose p;
    float k = span(t, kBurst, kBurst + 0.4f);
    p.scale = Vec2{1, 1} * (0.4f + 0.9f * k);
    p.alpha = t >= kBurst && k < 1 ? 1 - k : 0;
    return p;
  });
}

GameObject* buildShotAndAim(Engine& e, IntroGame& intro) {
  Renderer& r = e.renderer();
  GameObject* root = e.createObject("ShotAndAim");
  root->addComponent<ShotAndAim>();
  // The lesson is one UI group over the reference view, where the camera keeps it, so
  // its pixels meet the gun: its "Gone" clip fades it all out.
  auto* group = root->addComponent<UiElement>();
  group->size = kUiReference;
  group->anchor = group->pivot = layout::kCameraViewAnchor;
  root->addComponent<UiAnimator>()->addState("Gone", goneClip());

  uiCaption(e, root, "Aim and shoot", {0, 300}, 40);
  uiCaption(e, root, "Drag to aim, let go to fire", {0, 255}, 24);

  Vec2 rest = aimRest();
  const int colour = 3;
  Sprite ball = r.makeSprite(drawColourBall(colour, 96), {1, 1});
  const Vec2 cluster[] = {{-23, 40}, {23, 40}, {46, 0}};
  for (size_t i = 0; i < std::size(cluster); ++i)
    play(uiPicture(e, "AimCluster", root, ball, rest + cluster[i], {kAimBallSize, kAimBallSize})->gameObject(),
         aimClusterClip(0.04f * static_cast<float>(i)), true);
  Sprite dot = r.makeSprite(drawIntroGlowDot(), {1, 1});
  for (int i = 0; i < kAimDots; ++i)
    play(uiPicture(e, "AimDot", root, dot, kAimGun, {kAimDotSize, kAimDotSize})->gameObject(), aimDotClip(i), true);
  play(uiPicture(e, "AimShot", root, ball, kAimGun, {kAimBallSize, kAimBallSize})->gameObject(), aimShotClip(), true);
  Sprite burst = r.makeSprite(drawBurst(128), {1, 1});
  play(uiPicture(e, "AimBurst", root, burst, rest + Vec2{12, 20}, {150, 150})->gameObject(), aimBurstClip(), true);

  UiImage* hand = uiPicture(e, "AimHand", root, r.makeSprite(drawIntroHand(), {1, 1}),
                            kAimGun, kAimHandSize);
  hand->pivot = kFingertip;
  auto* handAnimation = hand->gameObject()->addComponent<SkeletonAnimation>();
  handAnimation->setAnimation(0, aimHandClip(), true);
  root->getComponent<ShotAndAim>()->skeletonG = handAnimation;

  UiImage* tick = uiPicture(e, "TickButton", root, r.makeSprite(drawIntroTick(), {1, 1}),
                            kTickCentre, {kTickSize, kTickSize});
  tick->takesTaps = true;
  tick->gameObject()->addComponent<UiButton>()->onClick.connect(intro, [&intro] { intro.tapTick(); });
  uiCaption(e, root, "Got it!", kTickCentre + Vec2{0, -66}, 24);

  root->setActive(false);
  return root;
}

// ---------------------------------------------------------------- the two tips

// A world-space hand whose fingertip rests on target, turned by degrees about it, with the
// ring that spreads from each tap (the hand's clip comes first: it is the tip's animation).
void buildTapHand(Engine& e, GameObject* tip, Vec2 target, float degrees, AnimationRef hand, AnimationRef ring,
                  bool loop) {
  Renderer& r = e.renderer();
  GameObject* h = e.createObject("Hand", tip);
  h->transform.localPosition = {target, 0};
  h->transform.localRotation = degrees;
  Sprite handSprite = r.makeSprite(drawIntroHand(), kTipHandSize);
  handSprite.pivot = kFingertip;
  auto* hr = h->addComponent<SpriteRenderer>();
  hr->sprite = handSprite;
  hr->sortingLayer = "Effect";
  hr->sortingOrder = 11;
  play(h, std::move(hand), loop);

  GameObject* g = e.createObject("TapRing", tip);
  g->transform.localPosition = {target, 0};
  auto* gr = g->addComponent<SpriteRenderer>();
  gr->sprite = r.makeSprite(drawIntroTapRing(), {1.3f, 1.3f});
  gr->sortingLayer = "Effect";
  gr->sortingOrder = 10;
  play(g, std::move(ring), loop);
}

void worldCaption(Engine& e, GameObject* tip, const std::string& text, Vec2 at) {
  GameObject* o = e.createObject("Caption", tip);
  o->transform.localPosition = {at, 0};
  auto* t = o->addComponent<TextRenderer>();
  t->text = text;
  t->size = 0.42f;
  t->color = kCaption;
  t->bold = true;
  t->sortingLayer = "Effect";
  t->sortingOrder = 12;
}

// The hand hovers just off the target, presses at tapAt and lifts again; it slides in
// over the first slideIn seconds and fades over the last fadeOut.
AnimationRef tapHandClip(const char* name, float length, float tapAt, float slideIn, float fadeOut,
                         std::vector<AnimationEvent> events) {
  return posed(name, length, [=](float t) {
    Vec2 hover{0.1f, -0.08f}, away{0.6f, -0.5f};
    float press = span(t, tapAt - 0.12f, tapAt) - span(t, tapAt, tapAt + 0.15f);
    float bob = 0.03f * std::sin(2 * kPi * t / length);
    Pose p;
    p.offset = lerp(lerp(away, hover, slideIn > 0 ? eased(t, 0, slideIn) : 1), {0, 0}, press) + Vec2{0, bob};
    p.scale = Vec2{1, 1} * (1 - 0.15f * press);
    p.rotation = -8 * press;
    p.alpha = (slideIn > 0 ? span(t, 0, slideIn) : 1) * (fadeOut > 0 ? 1 - span(t, length - fadeOut, length) : 1);
    return p;
  }, std::move(events));
}

AnimationRef tapRingClip(const char* name, float length, float tapAt) {
  return posed(name, length, [=](float t) {
    Pose p;
    float k = span(t, tapAt, tapAt + 0.4f);
    p.scale = Vec2{1, 1} * (0.3f + 1.1f * k);
    p.alpha = t >= tapAt && k < 1 ? 0.9f * (1 - k) : 0;
    return p;
  });
}

GameObject* buildSwapTip(Engine& e, GameController& gc) {
  GameObject* tip = e.createObject("TapToSwapTip");
  tip->addComponent<TutSwapBall>();
  Vec2 gun = gc.gun ? gc.gun->transform().position().xy() : layout::kGunPosition.xy();
  Vec2 loaded = gun + layout::kFirePos;
  buildTapHand(e, tip, loaded, 0, tapHandClip("tapGun", kSwapCycle, kSwapTap, 0, 0, {{kSwapTap, "tap"}}),
               tapRingClip("tapGunRing", kSwapCycle, kSwapTap), true);
  worldCaption(e, tip, "Tap the gun to swap your balls", {layout::kCameraPosition.x, loaded.y + 1.9f});
  tip->setActive(false);
  return tip;
}

GameObject* buildBagTip(Engine& e, GameController& gc) {
  GameObject* tip = e.createObject("SpecialShopTip");
  tip->addComponent<TutDragonShop>();
  Vec2 bag = gc.shopController ? gc.shopController->transform().position().xy()
                               : layout::kGunPosition.xy() + Vec2{3.35f, -0.95f};
  // The bag sits low, by the banner: the hand reaches down to it from above.
  Vec2 target = bag + Vec2{0, 0.25f};
  buildTapHand(e, tip, target, 155, tapHandClip("tapBag", kBagTipLength, kBagTap, 0.35f, 0.3f, {{kBagTap, "tap"}}),
               tapRingClip("tapBagRing", kBagTipLength, kBagTap), false);
  worldCaption(e, tip, "Special balls wait in the bag", {layout::kCameraPosition.x + 0.8f, bag.y + 3.4f});
  tip->setActive(false);
  return tip;
}

IntroGame* buildOverlay(Engine& e) {
  GameObject* o = e.createObject("IntroGame");
  o->transform.localPosition = {layout::kCameraPosition.x, layout::kCameraPosition.y, 0};
  auto* r = o->addComponent<SpriteRenderer>();
  float h = 2 * layout::kCameraHalfHeight + 2;
  r->sprite = e.renderer().makeSprite(drawIntroOverlay(), {h, h});
  r->color = {1, 1, 1, 0};
  r->sortingLayer = "Mask";
  o->addComponent<ViewCover>()->size = {h, h};
  auto* intro = o->addComponent<IntroGame>();
  o->setActive(false);
  return intro;
}

}  // namespace

void buildIntro(Engine& e, GameController& gc) {
  IntroGame* intro = buildOverlay(e);
  gc.introGame = intro;
  gc.shotAndAim = buildShotAndAim(e, *intro);
  gc.tapToSwapTip = buildSwapTip(e, gc);
  gc.specialShopTip = buildBagTip(e, gc);
}

}  // namespace bh::content
