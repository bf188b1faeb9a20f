/*
 * Draws the lightning, bomb and fire balls, registers them as ball templates and builds the bag
 * that offers them. The kKinds table drives both builders: addSpecialBallTemplates wraps the
 * ordinary ball of kind 0 once per entry, and buildSpecialBallBag makes one icon with a count text
 * per entry. Both take their pictures from the same cached art, so a ball looks alike in the bag
 * and on the board. The ordinary templates must be in the registry before the special ones are
 * added. The filled bag controller is finally linked to the GameController.
 */
#include "content/BagContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "board/Ball.h"
#include "board/StaticSpriteGame.h"
#include "content/Layout.h"
#include "content/art/ArtCache.h"
#include "content/feel/BallStyles.h"
#include "content/feel/HandedSide.h"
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

constexpr int kBallPixels = 128;

// Bag layout, beside the gun's numbers in Layout.h. Every icon stays below the aiming
// line, so tapping one never starts an aim.
constexpr Vec3 kBagPosition{layout::kGunPosition.x + 3.35f, layout::kGunPosition.y - 0.8f, 0};
constexpr Vec2 kBagSize{1.4f, 1.4f};
// Offsets here and in kBagItemsOpen are relative to the bag, because the icons are its children.
constexpr Vec3 kBagItemsClosed{0, 0.1f, 0};
// Entry i is the open place of kKinds[i], so this array needs at least as many entries as that
// table.
constexpr Vec3 kBagItemsOpen[] = {{-1.3f, 1.0f, 0}, {0, 1.4f, 0}, {1.3f, 1.0f, 0}};
constexpr float kBagItemSize = 0.9f;
constexpr Vec2 kBagCountOffset{0.3f, -0.3f};
constexpr float kBagCountSize = 0.42f;
constexpr float kBagCountTextSize = 0.2f;
// Checks the highest icon, the middle one: its top edge is 1.4 + 0.45 = 1.85 above the bag, which
// is 1.05 above the gun's position. Raising another entry past 1.4 means checking that one
// instead.
static_assert(kBagPosition.y + kBagItemsOpen[1].y + kBagItemSize * 0.5f < layout::kBoundImpossibleLine);

struct Glaze {
  Color light, base, dark;
};

// ---------------------------------------------------------------- art

void paintSphere(Image& img, Vec2 c, float r, const Glaze& g) {
  // The gradient's centre lies up and to the left of the ball's, so the light seems to come from
  // there. It reaches full dark at 0.82 * 1.45 = 1.19 radii from that point, which leaves the
  // shadow on the lower right.
  img.fillCircle(c, r, Fill::radial(c + Vec2{-0.32f, -0.38f} * r, 1.45f * r,
                                    {{0, g.light}, {0.42f, g.base}, {0.82f, g.dark}, {1, g.dark}}));
  img.ring(c, r - 1.2f, 2.4f, Fill(Color{g.dark.r * 0.7f, g.dark.g * 0.7f, g.dark.b * 0.7f, 0.6f}));
}

// Goes on after the other details of a ball, so that the gloss lies over the symbol as well as the
// sphere.
void paintShine(Image& img, Vec2 c, float r) {
  Vec2 spot = c + Vec2{-0.36f, -0.44f} * r;
  img.fillEllipse(spot, Vec2{0.34f, 0.2f} * r,
                  Fill::radial(spot, 0.34f * r, {{0, hexColor(0xffffff, 0.9f)}, {1, hexColor(0xffffff, 0)}}), -35);
  img.fillCircle(c + Vec2{-0.5f, -0.2f} * r, 0.06f * r, Fill(hexColor(0xffffff, 0.8f)));
}

// Points given in ball radii around the centre (y down), scaled into the image.
std::vector<Vec2> shape(std::initializer_list<Vec2> unit, Vec2 c, float r, float scale = 1,
                        Vec2 about = {}) {
  std::vector<Vec2> pts;
  // Scaling is done around the point about, which itself stays put. For the inner flame, with
  // scale 0.55 and about (0, 0.3), the tip at y = -0.68 moves to 0.3 - 0.98 * 0.55 = -0.24, and
  // the foot at 0.55 moves to 0.44.
  for (Vec2 u : unit) pts.push_back(c + (about + (u - about) * scale) * r);
  return pts;
}

Image drawLightningBall(int px) {
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  // Leaves one pixel free around the sphere so its smooth edge is not cut by the image border.
  float r = px * 0.5f - 1;
  paintSphere(img, c, r, {hexColor(0xd9fbff), hexColor(0x22a7f0), hexColor(0x0a2466)});
  // A crackle of charge round the rim.
  for (int i = 0; i < 7; ++i) {
    // Seven arcs start about 0.9 radians apart and span 0.34 each, so there are gaps between them.
    // The middle point dips to 0.64 r, which gives the kink.
    float a = i * 2 * kPi / 7 + 0.3f;
    Vec2 from = c + Vec2{std::cos(a), std::sin(a)} * (0.78f * r);
    Vec2 mid = c + Vec2{std::cos(a + 0.18f), std::sin(a + 0.18f)} * (0.64f * r);
    Vec2 to = c + Vec2{std::cos(a + 0.34f), std::sin(a + 0.34f)} * (0.76f * r);
    Vec2 arc[] = {from, mid, to};
    img.polyline(arc, 0.035f * r, Fill(hexColor(0xaef4ff, 0.7f)));
  }
  auto bolt = {Vec2{0.10f, -0.64f}, Vec2{0.38f, -0.64f}, Vec2{0.13f, -0.15f}, Vec2{0.36f, -0.15f},
               Vec2{-0.16f, 0.66f}, Vec2{-0.03f, 0.07f}, Vec2{-0.28f, 0.07f}};
  // Filled before the bolt itself and shifted slightly down and right, so just a sliver shows as a
  // shadow.
  std::vector<Vec2> shadow = shape(bolt, c + Vec2{0.03f, 0.05f} * r, r);
  img.fillPolygon(shadow, Fill(hexColor(0x061a4d, 0.5f)));
  std::vector<Vec2> body = shape(bolt, c, r);
  img.fillPolygon(body, Fill::linear(c - Vec2{0, r}, c + Vec2{0, r},
                                     {{0, hexColor(0xffffff)}, {0.6f, hexColor(0xfff39a)}, {1, hexColor(0xffc93c)}}));
  // Repeats the first point so that the polyline closes. This waits until after the fill, which
  // needs no repeated corner.
  body.push_back(body.front());
  img.polyline(body, 0.04f * r, Fill(hexColor(0xfffbe0)));
  paintShine(img, c, r);
  return img;
}

// An eight-pointed star outline: points at outer, notches at inner, from startAngle.
std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, float startAngle) {
  std::vector<Vec2> points;
  for (int i = 0; i < 16; ++i) {
    // Sixteen points lie 22.5 degrees apart; even ones are tips and odd ones notches, so the first
    // tip points along startAngle.
    float a = startAngle + i * kPi / 8;
    points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * (i % 2 ? inner : outer));
  }
  return points;
}

Image drawBombBall(int px) {
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  float r = px * 0.5f - 1;
  paintSphere(img, c, r, {hexColor(0x9aa3b5), hexColor(0x3b4252), hexColor(0x0f1218)});
  img.ring(c, r - 3.5f, 3.0f, Fill(hexColor(0xff7a2a, 0.8f)));
  // The cap and fuse sit up to the right; the spark pokes out of the rim.
  Vec2 cap = c + Vec2{0.38f, -0.38f} * r;
  img.fillEllipse(cap, Vec2{0.2f, 0.12f} * r,
                  Fill::linear(cap - Vec2{0.2f, 0} * r, cap + Vec2{0.2f, 0} * r,
                               {{0, hexColor(0xffe38a)}, {0.5f, hexColor(0xd19a1f)}, {1, hexColor(0x7a5206)}}),
                  -45);
  Vec2 fuse[] = {cap + Vec2{0.06f, -0.06f} * r, cap + Vec2{0.2f, -0.22f} * r, cap + Vec2{0.34f, -0.2f} * r};
  img.polyline(fuse, 0.06f * r, Fill(hexColor(0xc9b48a)));
  Vec2 spark = fuse[2];
  // The spark's centre is 0.92 r from the ball's and its rays reach 0.18 r further, past the rim.
  // It still fits the square image because it lies near the diagonal: at 128 pixels its right tip
  // is at about x = 121.
  std::vector<Vec2> rays = starPoints(spark, 0.18f * r, 0.07f * r, 0);
  img.fillPolygon(rays, Fill::radial(spark, 0.18f * r, {{0, hexColor(0xffffff)}, {0.4f, hexColor(0xffe14d)}, {1, hexColor(0xff6a00)}}));
  // A burst on the belly says "this one goes off".
  std::vector<Vec2> burst = starPoints(c + Vec2{0, 0.1f * r}, 0.42f * r, 0.2f * r, -kPi / 2);
  // The gradient has the same centre and outer radius as the burst, so the last colour falls on
  // the tips.
  img.fillPolygon(burst, Fill::radial(c + Vec2{0, 0.1f * r}, 0.42f * r,
                                      {{0, hexColor(0xfff6c2)}, {0.45f, hexColor(0xffb02e)}, {1, hexColor(0xe8431c)}}));
  paintShine(img, c, r);
  return img;
}

Image drawFireBall(int px) {
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  float r = px * 0.5f - 1;
  paintSphere(img, c, r, {hexColor(0xffe7a0), hexColor(0xff6d1a), hexColor(0x8c1405)});
  auto flame = {Vec2{0.00f, -0.68f}, Vec2{0.12f, -0.42f}, Vec2{0.26f, -0.52f}, Vec2{0.27f, -0.28f},
                Vec2{0.40f, -0.10f}, Vec2{0.42f, 0.14f},  Vec2{0.33f, 0.37f},  Vec2{0.17f, 0.51f},
                Vec2{0.00f, 0.55f},  Vec2{-0.17f, 0.51f}, Vec2{-0.33f, 0.37f}, Vec2{-0.42f, 0.14f},
                Vec2{-0.37f, -0.08f}, Vec2{-0.25f, -0.25f}, Vec2{-0.21f, -0.46f}, Vec2{-0.10f, -0.30f}};
  std::vector<Vec2> outer = shape(flame, c, r);
  img.fillPolygon(outer, Fill::linear(c - Vec2{0, 0.7f * r}, c + Vec2{0, 0.55f * r},
                                      {{0, hexColor(0xffd23f)}, {1, hexColor(0xffa21a)}}));
  outer.push_back(outer.front());
  img.polyline(outer, 0.04f * r, Fill(hexColor(0xffd23f)));
  // Reuses the outer outline at 0.55 of its size, shrunk towards a point below the centre so that
  // the hot core sits low in the flame.
  std::vector<Vec2> inner = shape(flame, c, r, 0.55f, {0, 0.3f});
  img.fillPolygon(inner, Fill::linear(c - Vec2{0, 0.1f * r}, c + Vec2{0, 0.55f * r},
                                      {{0, hexColor(0xffffff)}, {1, hexColor(0xfff1a8)}}));
  paintShine(img, c, r);
  return img;
}

// A leather pouch tied with a gold cord, a star stitched on its belly.
Image drawBag() {
  constexpr int px = 192;
  Image img(px, px);
  float s = static_cast<float>(px);
  Vec2 belly{s * 0.5f, s * 0.64f};
  float br = s * 0.33f;
  img.fillEllipse(belly + Vec2{0, s * 0.05f}, Vec2{br * 1.05f, br * 0.9f}, Fill(hexColor(0x000000, 0.3f)));
  Vec2 sack[] = {{s * 0.36f, s * 0.3f}, {s * 0.64f, s * 0.3f}, {s * 0.84f, s * 0.62f}, {s * 0.16f, s * 0.62f}};
  // One gradient fills both the neck and the round belly, so no seam shows where the two shapes
  // overlap.
  Fill leather = Fill::radial(belly + Vec2{-0.3f, -0.35f} * br, 1.5f * br,
                              {{0, hexColor(0xd9945a)}, {0.5f, hexColor(0x9c5a2b)}, {1, hexColor(0x4e2810)}});
  img.fillPolygon(sack, leather);
  img.fillCircle(belly, br, leather);
  // The frill above the cord.
  for (int i = 0; i < 5; ++i) {
    // Five tips run from 0.33 to 0.67 of the width over one common base. Odd ones are a little
    // lower and darker, which makes the overlapping triangles read as folds. The cord is painted
    // next and covers their base.
    Vec2 tip{s * (0.33f + 0.085f * i), s * (0.14f + (i % 2) * 0.03f)};
    Vec2 frill[] = {{s * 0.38f, s * 0.3f}, tip, {s * 0.62f, s * 0.3f}};
    img.fillPolygon(frill, Fill(i % 2 ? hexColor(0x8a4c22) : hexColor(0xb56d36)));
  }
  img.fillRoundedRect({s * 0.32f, s * 0.26f}, {s * 0.68f, s * 0.33f}, s * 0.035f,
                      Fill::linear({0, s * 0.26f}, {0, s * 0.33f},
                                   {{0, hexColor(0xfff0a8)}, {0.5f, hexColor(0xe0a526)}, {1, hexColor(0x8a5a0c)}}));
  Vec2 knot{s * 0.62f, s * 0.3f};
  Vec2 tail[] = {knot, knot + Vec2{s * 0.06f, s * 0.1f}, knot + Vec2{s * 0.03f, s * 0.17f}};
  img.polyline(tail, s * 0.025f, Fill(hexColor(0xe0a526)));
  img.fillCircle(knot, s * 0.03f, Fill(hexColor(0xffe38a)));
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5;
    // Ten points alternate between 0.95 and 0.4 of 0.45 br, so the star's tips are at about 0.43
    // br and its notches at 0.18 br.
    float d = (i % 2 ? 0.4f : 0.95f) * br * 0.45f;
    star.push_back(belly + Vec2{std::cos(a), std::sin(a)} * d);
  }
  img.fillPolygon(star, Fill(hexColor(0xffd23f)));
  star.push_back(star.front());
  img.polyline(star, s * 0.012f, Fill(hexColor(0xfff2c0)));
  img.ring(belly, br * 0.82f, s * 0.008f, Fill(hexColor(0xf2c48d, 0.6f)));
  img.fillEllipse(belly + Vec2{-0.4f, -0.45f} * br, Vec2{0.28f, 0.14f} * br, Fill(hexColor(0xffffff, 0.22f)), -30);
  return img;
}

Image drawCountBadge() {
  constexpr int px = 48;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  img.fillCircle(c, px * 0.5f - 1, Fill(hexColor(0x1d1440)));
  img.ring(c, px * 0.5f - 3, 4, Fill(hexColor(0xe0a526)));
  return img;
}

// ---------------------------------------------------------------- templates

struct SpecialKind {
  SPECIALBALL_TYPE type;
  // Also serves as the art cache key and the template's name, so it must be unique among cached
  // pictures.
  const char* name;
  Image (*draw)(int px);
};

// The order decides where the icons open: lightning at x = -1.3, bomb in the middle and fire at
// 1.3, measured from the bag.
const SpecialKind kKinds[] = {{SPECIAL_LIGHTNING, "LightningBall", drawLightningBall},
                              {SPECIAL_BOOM, "BoomBall", drawBombBall},
                              {SPECIAL_FIRE, "FireBall", drawFireBall}};

Image artOf(const SpecialKind& kind) {
  // The key holds no size, which works because this is always drawn at kBallPixels. A second size
  // would need a key of its own.
  return cachedArt(kind.name, [&] { return kind.draw(kBallPixels); });
}

ObjectTemplate specialBall(const ObjectTemplate& plain, const SpecialKind& kind, Sprite sprite) {
  std::string name = kind.name;
  SPECIALBALL_TYPE type = kind.type;
  // The builder captures its own copy of the plain template, so it does not hold a reference to
  // the registry's list. The changes below are made on each newly built object, and the ordinary
  // ball's template stays as it was.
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
      ball->specialType = type;
      // Called after specialType is set, so the ball handed over already carries its special kind.
      paintInStyle(*ball);
    }
    return o;
  });
}

ObjectTemplate& slotOf(StaticSpriteGame& registry, SPECIALBALL_TYPE type) {
  switch (type) {
    case SPECIAL_LIGHTNING: return registry.lightningBallPrefabs;
    case SPECIAL_BOOM: return registry.boomBallPrefabs;
    // Fire shares the default branch, so a new kind without its own case here would overwrite the
    // fire template.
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

SpriteRenderer* drawOn(GameObject* o, const Sprite& sprite, int order) {
  auto* r = o->addComponent<SpriteRenderer>();
  r->sprite = sprite;
  // The HUD orders in use are bag 1, icon 2, badge 3 and count text 4; each must stay above the
  // one it covers.
  r->sortingLayer = "HUD";
  r->sortingOrder = order;
  return r;
}

TextRenderer* countText(Engine& e, GameObject* icon, const Sprite& badge) {
  GameObject* holder = e.createObject(icon->name + "Count", icon);
  // As a child of the icon, the badge takes on its scale and stays hidden while the icon is scaled
  // to zero.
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

Image drawSpecialBall(SPECIALBALL_TYPE type) {
  // A linear search over the table; a type without an entry falls through to the empty image.
  for (const SpecialKind& kind : kKinds)
    if (kind.type == type) return artOf(kind);
  return {};
}

void addSpecialBallTemplates(Engine& e, StaticSpriteGame& registry) {
  // Without an ordinary ball there is nothing to wrap, so the special slots are left as they were.
  if (registry.ballPrefabs.empty()) return;
  for (const SpecialKind& kind : kKinds) {
    // The world size comes from the layout, not from the pixels: changing kBallPixels alters the
    // sharpness and not how large the ball appears.
    Sprite sprite = e.renderer().makeSprite(artOf(kind), {layout::kBallSize, layout::kBallSize});
    slotOf(registry, kind.type) = specialBall(registry.ballPrefabs[0], kind, sprite);
  }
}

void buildSpecialBallBag(Engine& e, GameController& gc) {
  if (gc.gun) {
    GameObject* gunObject = gc.gun->gameObject();
    // An existing collider is kept, so a gun that already has one does not get a second tap area.
    // Otherwise the circle has half the body's width as its radius and is centred on the firing
    // position.
    if (!gunObject->getComponent<Collider>())
      makeTappable(e, gunObject, layout::kGunBodySize.x * 0.5f, layout::kFirePos);
  }

  GameObject* bagObject = e.createObject("Bag");
  bagObject->transform.localPosition = kBagPosition;
  changeSidesWithHand(bagObject, layout::kGunPosition.x);
  drawOn(bagObject, e.renderer().makeSprite(cachedArt("bag", drawBag), kBagSize), 1);
  makeTappable(e, bagObject, kBagSize.x * 0.4f);
  auto* bag = bagObject->addComponent<ShopDragonController>();
  // This is the icons' closed offset, not the bag's own position. It matches where the icons are
  // placed below, so both must change together.
  bag->locationBag = kBagItemsClosed;

  // Made once and shared by the count texts of the three icons.
  Sprite badge = e.renderer().makeSprite(cachedArt("bagCountBadge", drawCountBadge),
                                         {kBagCountSize, kBagCountSize});
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    const SpecialKind& kind = kKinds[i];
    GameObject* icon = e.createObject(std::string("Item") + kind.name, bagObject);
    icon->transform.localPosition = kBagItemsClosed;
    // Starts shrunk to nothing, so the bag first appears closed.
    icon->transform.localScale = {0, 0, 0};
    drawOn(icon, e.renderer().makeSprite(artOf(kind), {kBagItemSize, kBagItemSize}), 2);
    makeTappable(e, icon, kBagItemSize * 0.5f);
    icon->addComponent<ItemDragonShop>()->type = kind.type;
    TextRenderer* count = countText(e, icon, badge);
    // Each text goes to the field of its own kind; fire takes the default branch, as in slotOf.
    switch (kind.type) {
      case SPECIAL_LIGHTNING: bag->textCountBallLightning = count; break;
      case SPECIAL_BOOM: bag->textCountBallBomb = count; break;
      default: bag->textCountBallFire = count; break;
    }
    // The two lists run in parallel: entry i of locationItemList belongs to entry i of listItem,
    // so push to both or to neither.
    bag->listItem.push_back(icon);
    bag->locationItemList.push_back(kBagItemsOpen[i]);
  }
  // Linked last, when the controller's lists and count texts are complete.
  gc.shopController = bag;
}

}  // namespace bh::content
