// Scene 0: the title menu.
#include <algorithm>
#include <cmath>

#include "art/anim/KeyedClip.h"
#include "art/paint/TitleArt.h"
#include "content/ContentParts.h"
#include "content/SettingContent.h"
#include "content/StoreLinks.h"
#include "content/UiParts.h"
#include "map/LogoMenu.h"
#include "map/MenuManager.h"
#include "map/StarBgt.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"

namespace bh::content {

namespace {

// The title's layout, reference pixels from the middle of the view, y up.
constexpr float kCameraHalfHeight = 10.2f;
// World units per reference pixel: the logo's body falls in the world at this scale.
constexpr float kCanvasScale = 2 * kCameraHalfHeight / 960;
constexpr Vec2 kSkySize{540, 960};
constexpr float kLedgeTop = 110, kLedgeWidth = 440;
constexpr Vec2 kLogoSize{440, 293};
// Just above the view: it hangs there, then drops onto the ledge.
constexpr float kLogoStartY = 480 + kLogoSize.y * 0.5f + 10;
constexpr Vec2 kPlaySize{360, 130};
constexpr Vec2 kShelfSize{300, 60};
constexpr Vec2 kStoreButtonSize{130, 104};
constexpr float kStoreButtonGap = 70;
constexpr int kPlayEndY = -120, kShelfEndY = -330;
// The sound button in the top right corner, clear of the logo's bubbles.
constexpr float kSoundButton = 76;
constexpr Vec2 kSoundOffset{-56, -56};
// The buttons start this far below their places and glide up.
constexpr float kGlideFrom = 640;
// Art is drawn at twice the reference size, sharp on large screens.
constexpr int kArtScale = 2;

struct StarSpot {
  Vec2 at;
  float px;
};
const StarSpot kStars[] = {{{-200, 400}, 34}, {{-95, 440}, 26}, {{40, 395}, 30}, {{175, 430}, 36},
                           {{230, 330}, 24}, {{-235, 280}, 28}, {{120, 300}, 22}, {{-20, 340}, 20}};

// The logo's picture is drawn where its body is: the body falls in the world, at the
// canvas's scale.
class DrawnAtBody : public Component {
 public:
  void lateUpdate() override {
    if (auto* element = gameObject()->getComponent<UiElement>()) {
      Vec3 p = transform().position();
      element->setAnchoredPosition(Vec2{p.x, p.y} * (1 / kCanvasScale));
    }
  }
};

Sprite sprite(Engine& e, const Image& img) { return e.renderer().makeSprite(img, {1, 1}); }

void buildCamera(Engine& e) {
  GameObject* o = e.createObject("Main Camera");
  o->tag = "MainCamera";
  o->transform.localPosition = {0, 0, -10};
  auto* cam = o->addComponent<Camera>();
  cam->orthographicSize = kCameraHalfHeight;
  cam->background = {0.1f, 0.07f, 0.25f, 1};
}

AnimationRef twinkle() {
  // Breathes between dim and bright, with a small swell at the peak.
  return keyedClip("StarBG", 1.6f, {{.t = 0, .scale = {0.7f, 0.7f}, .alpha = 0.35f},
                                    {.t = 0.8f, .scale = {1.1f, 1.1f}, .alpha = 1},
                                    {.t = 1.6f, .scale = {0.7f, 0.7f}, .alpha = 0.35f}});
}

// How far the sky reaches past its frame on a screen, in steps of whole pixels: its
// sides, and as much above as below, since the title keeps the frame in the middle.
SceneReach skyReach(Vec2 screen) {
  Vec2 room = screen * (1 / uiScale(screen)) - kSkySize;
  auto steps = [](float need, float step, float most) { return std::clamp(std::ceil(need / step - 1e-4f), 0.0f, most / step) * step; };
  float sides = steps(room.x * 0.5f / kSkySize.x, 0.05f, 2), ends = steps(room.y * 0.5f / kSkySize.y, 0.025f, 0.5f);
  return {sides, ends, ends};
}

Vec2 skySize(SceneReach reach) { return {kSkySize.x * (1 + 2 * reach.sides), kSkySize.y * (1 + reach.top + reach.bottom)}; }

/// Paints the title's sky again when the window takes another shape: the frame stays
/// where the title is laid out and the scene goes on around it.
class SkyFit : public Component {
 public:
  SceneReach reach;

  void lateUpdate() override {
    SceneReach now = skyReach(engine().screenSize());
    auto* image = gameObject()->getComponent<UiImage>();
    if (now == reach || !image) return;
    reach = now;
    image->sprite = engine().renderer().makeSprite(drawTitleSky(480 - kLedgeTop, kLedgeWidth, reach), {1, 1});
    image->size = skySize(reach);
  }
};

GameObject* buildBackground(Engine& e) {
  GameObject* bg = e.createObject("MenuBg");
  SceneReach reach = skyReach(e.screenSize());
  addUiImage(bg, sprite(e, drawTitleSky(480 - kLedgeTop, kLedgeWidth, reach)), {0.5f, 0.5f}, {0, -5000}, skySize(reach));
  bg->addComponent<SkyFit>()->reach = reach;
  AnimationRef clip = twinkle();
  for (const StarSpot& s : kStars) {
    GameObject* star = e.createObject("StarBgt", bg);
    addUiImage(star, sprite(e, drawTwinkleStar(static_cast<int>(s.px) * kArtScale)), {0.5f, 0.5f}, s.at, {s.px, s.px});
    star->addComponent<SkeletonAnimation>();
    star->addComponent<StarBgt>()->StarBG = clip;
  }
  return bg;
}

// The ledge the logo lands on: its top is the grass of the sky's floating island.
void buildLedge(Engine& e) {
  GameObject* o = e.createObject("LogoLedge");
  constexpr float thickness = 40;
  o->transform.localPosition = {0, (kLedgeTop - thickness * 0.5f) * kCanvasScale, 0};
  o->addComponent<BoxCollider>()->setSize(Vec2{kLedgeWidth, thickness} * kCanvasScale);
}

GameObject* buildLogo(Engine& e) {
  GameObject* o = e.createObject("Logo");
  o->transform.localPosition = {0, kLogoStartY * kCanvasScale, 0};
  addUiImage(o, sprite(e, drawTitleLogo(static_cast<int>(kLogoSize.x) * kArtScale)), {0.5f, 0.5f},
             {0, kLogoStartY}, kLogoSize);
  auto* body = o->addComponent<RigidBody>();
  // Still until the logo's first frame, which sets its gravity.
  body->setGravityScale(0);
  // The words stand on the ledge; the bubbles at the sides hang over it.
  o->addComponent<BoxCollider>()->setSize(Vec2{kLogoSize.x * 0.8f, kLogoSize.y} * kCanvasScale);
  o->addComponent<LogoMenu>()->canvasScaleFactor = kCanvasScale;
  o->addComponent<DrawnAtBody>();
  return o;
}

GameObject* buttonObject(Engine& e, const char* name, GameObject* parent, const Image& face, const Image& pressed,
                         Vec2 at, Vec2 size, MenuManager& menu, void (MenuManager::*tap)()) {
  GameObject* o = e.createObject(name, parent);
  UiImage* image = addUiImage(o, sprite(e, face), {0.5f, 0.5f}, at, size);
  image->takesTaps = true;
  auto* button = o->addComponent<UiButton>();
  button->pressedSprite = sprite(e, pressed);
  Ref<MenuManager> target(&menu);
  button->onClick.connect(menu, [target, tap] {
    if (target) (target.get()->*tap)();
  });
  return o;
}

void buildButtons(Engine& e, MenuManager& menu) {
  int playPx = static_cast<int>(kPlaySize.x) * kArtScale;
  GameObject* play = buttonObject(e, "tapPlay", nullptr, drawPlayButton(playPx), drawPlayButton(playPx, true),
                                  {0, kPlayEndY - kGlideFrom}, kPlaySize, menu, &MenuManager::tapPlay);
  GameObject* shelf = e.createObject("StoreButtons");
  addUiImage(shelf, sprite(e, drawStoreShelf(static_cast<int>(kShelfSize.x) * kArtScale)), {0.5f, 0.5f},
             {0, kShelfEndY - kGlideFrom}, kShelfSize);
  int storePx = static_cast<int>(kStoreButtonSize.x) * kArtScale;
  Vec2 seat{0, kStoreButtonSize.y * 0.5f};
  buttonObject(e, "tapRate", shelf, drawRateButton(storePx), drawRateButton(storePx, true),
               seat + Vec2{-kStoreButtonGap, 0}, kStoreButtonSize, menu, &MenuManager::tapRate);
  buttonObject(e, "tapDownloadMKT", shelf, drawMoreGamesButton(storePx), drawMoreGamesButton(storePx, true),
               seat + Vec2{kStoreButtonGap, 0}, kStoreButtonSize, menu, &MenuManager::tapDownloadMKT);
  menu.btList = {play, shelf};
  menu.endBtList = {kPlayEndY, kShelfEndY};
}

}  // namespace

void buildTitleScene(Engine& e) {
  ensureRunObjects(e);
  buildCamera(e);
  GameObject* o = e.createObject("MenuManager");
  auto* menu = o->addComponent<MenuManager>();
  menu->MenuBg = buildBackground(e);
  buildLedge(e);
  menu->logoBt = buildLogo(e);
  buildButtons(e, *menu);
  if (const StoreLinkSettings* links = storeLinks(e)) {
    menu->storeLinkPrefix = links->detailsPagePrefix;
    menu->downloadMKTIdentifier = links->otherAppIdentifier;
  }
  buildMenuSettings(e, {1, 1}, kSoundOffset, kSoundButton, false);
}

}  // namespace bh::content
