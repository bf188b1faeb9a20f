/*
 * Makes the templates of the three special balls and the tappable bag that offers them. A template
 * runs the build of an ordinary ball, then changes its picture, its type and, for fire, its
 * physics. The bag starts closed: its icons are children lying at one point with zero scale, and
 * the controller receives the icons, their open places and their count texts. One table of kinds
 * drives both halves, so templates and icons cover the same kinds.
 */
#include "content/BagContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/paint/ArtCache.h"
#include "art/paint/BagArt.h"
#include "board/Ball.h"
#include "board/StaticSpriteGame.h"
#include "content/Layout.h"
#include "feel/BallStyles.h"
#include "feel/HandedSide.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "shooter/Gunn.h"
#include "shooter/ItemDragonShop.h"
#include "shooter/ShopDragonController.h"

namespace bh::content {

namespace {

// Bag layout, beside the gun's numbers in Layout.h. Every icon stays below the aiming
// line, so tapping one never starts an aim.
constexpr Vec3 kBagPosition{layout::kGunPosition.x + 3.35f, layout::kGunPosition.y - 0.8f, 0};
constexpr Vec2 kBagSize{1.4f, 1.4f};
constexpr Vec3 kBagItemsClosed{0, 0.1f, 0};
// Matched by index with kKinds, so both need the same length and order: lightning opens to x -1.3,
// the bomb to the middle and fire to x 1.3.
constexpr Vec3 kBagItemsOpen[] = {{-1.3f, 1.0f, 0}, {0, 1.4f, 0}, {1.3f, 1.0f, 0}};
constexpr float kBagItemSize = 0.9f;
constexpr Vec2 kBagCountOffset{0.3f, -0.3f};
constexpr float kBagCountSize = 0.42f;
constexpr float kBagCountTextSize = 0.2f;
// Checking the middle icon is enough because it opens highest, 1.4 against 1.0. Its top edge lies
// at the gun's y - 0.8 + 1.4 + 0.45, that is 1.05 above the gun's position.
static_assert(kBagPosition.y + kBagItemsOpen[1].y + kBagItemSize * 0.5f < layout::kBoundImpossibleLine);

// ---------------------------------------------------------------- templates

struct SpecialKind {
  SPECIALBALL_TYPE type;
  const char* name;
};

const SpecialKind kKinds[] = {{SPECIAL_LIGHTNING, "LightningBall"}, {SPECIAL_BOOM, "BoomBall"}, {SPECIAL_FIRE, "FireBall"}};

ObjectTemplate specialBall(const ObjectTemplate& plain, const SpecialKind& kind, Sprite sprite) {
  std::string name = kind.name;
  SPECIALBALL_TYPE type = kind.type;
  // Captures copies, not references: the builder runs long after this call's arguments are gone.
  return ObjectTemplate(name, [plain, name, type, sprite](Engine& en) {
    GameObject* o = plain.build(en);
    o->name = name;
    if (auto* r = o->getComponent<SpriteRenderer>()) r->sprite = sprite;
    // A fire ball burns through what it touches instead of resting against it. Nothing
    // settles it on waking, so it also waits in the gun as a static body.
    if (type == SPECIAL_FIRE) {
      if (auto* box = o->getComponent<BoxCollider>()) box->setTrigger(true);
      if (auto* body = o->getComponent<RigidBody>()) body->setBodyType(BodyType::Static);
    }
    if (auto* ball = o->getComponent<Ball>()) {
      // The type is set before the ball is painted, so the style call sees a special ball and not
      // the plain one it was built from.
      ball->specialType = type;
      paintInStyle(*ball);
    }
    return o;
  });
}

ObjectTemplate& slotOf(StaticSpriteGame& registry, SPECIALBALL_TYPE type) {
  switch (type) {
    case SPECIAL_LIGHTNING: return registry.lightningBallPrefabs;
    case SPECIAL_BOOM: return registry.boomBallPrefabs;
    // Any type other than lightning or boom lands in the fire slot, so a new kind needs its own
    // case here or it would overwrite fire.
    default: return registry.fireBallPrefabs;
  }
}

// ---------------------------------------------------------------- bag

// On the gun's own physics layer: nothing in flight or falling touches these, and the
// aim line's ray looks through them.
void makeTappable(Engine& e, GameObject* o, float radius, Vec2 offset = {}) {
  o->layer = e.physics().layer("FiredBall");
  auto* c = o->addComponent<CircleCollider>();
  c->setRadius(radius);
  c->setOffset(offset);
  c->setTrigger(true);
}

// The order stacks the bag's parts within the HUD layer: bag 1, icon 2, count badge 3, and the
// count text 4 on top.
SpriteRenderer* drawOn(GameObject* o, const Sprite& sprite, int order) {
  auto* r = o->addComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayer = "HUD";
  r->sortingOrder = order;
  return r;
}

TextRenderer* countText(Engine& e, GameObject* icon, const Sprite& badge) {
  // As a child of the icon, the count moves and scales with it, so it is hidden while the icon's
  // scale is zero.
  GameObject* holder = e.createObject(icon->name + "Count", icon);
  holder->transform.localPosition = {kBagCountOffset, 0};
  drawOn(holder, badge, 3);
  auto* text = holder->addComponent<TextRenderer>();
  text->size = kBagCountTextSize;
  text->color = {1, 1, 1, 1};
  text->bold = true;
  text->sortingLayer = "HUD";
  text->sortingOrder = 4;
  return text;
}

}  // namespace

void addSpecialBallTemplates(Engine& e, StaticSpriteGame& registry) {
  // Without an ordinary ball there is nothing to build on, and the special slots stay as they
  // were.
  if (registry.ballPrefabs.empty()) return;
  for (const SpecialKind& kind : kKinds) {
    Sprite sprite = e.renderer().makeSprite(drawSpecialBall(kind.type), {layout::kBallSize, layout::kBallSize});
    slotOf(registry, kind.type) = specialBall(registry.ballPrefabs[0], kind, sprite);
  }
}

void buildSpecialBallBag(Engine& e, GameController& gc) {
  if (gc.gun) {
    GameObject* gunObject = gc.gun->gameObject();
    // A gun that already has a collider of any shape keeps it. Otherwise it gets a circle half the
    // body's width in radius, centred on the firing position.
    if (!gunObject->getComponent<Collider>())
      makeTappable(e, gunObject, layout::kGunBodySize.x * 0.5f, layout::kFirePos);
  }

  GameObject* bagObject = e.createObject("Bag");
  bagObject->transform.localPosition = kBagPosition;
  changeSidesWithHand(bagObject, layout::kGunPosition.x);
  drawOn(bagObject, e.renderer().makeSprite(drawBag(), kBagSize), 1);
  // The tap circle is a little smaller than the picture: radius 0.56 against a half width of 0.7.
  makeTappable(e, bagObject, kBagSize.x * 0.4f);
  auto* bag = bagObject->addComponent<ShopDragonController>();
  bag->locationBag = kBagItemsClosed;

  Sprite badge = e.renderer().makeSprite(drawCountBadge(),
                                         {kBagCountSize, kBagCountSize});
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    const SpecialKind& kind = kKinds[i];
    GameObject* icon = e.createObject(std::string("Item") + kind.name, bagObject);
    icon->transform.localPosition = kBagItemsClosed;
    // Zero scale keeps the closed icon out of sight, though the object itself stays active.
    icon->transform.localScale = {0, 0, 0};
    drawOn(icon, e.renderer().makeSprite(drawSpecialBall(kind.type), {kBagItemSize, kBagItemSize}), 2);
    makeTappable(e, icon, kBagItemSize * 0.5f);
    icon->addComponent<ItemDragonShop>()->type = kind.type;
    TextRenderer* count = countText(e, icon, badge);
    switch (kind.type) {
      case SPECIAL_LIGHTNING: bag->textCountBallLightning = count; break;
      case SPECIAL_BOOM: bag->textCountBallBomb = count; break;
      default: bag->textCountBallFire = count; break;
    }
    // The icon and its open place are pushed together, so the same index in both lists means the
    // same item.
    bag->listItem.push_back(icon);
    bag->locationItemList.push_back(kBagItemsOpen[i]);
  }
  // Linked last, when the bag's lists and texts are complete.
  gc.shopController = bag;
}

}  // namespace bh::content
