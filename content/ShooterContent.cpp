#include "content/ShooterContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/paint/ArtCache.h"
#include "content/Layout.h"
#include "feel/HandedSide.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "shooter/DrawLine.h"
#include "shooter/Gunn.h"
#include "shooter/LinePoint.h"

namespace bh::content {

namespace {

// Dot colours by loaded-ball kind: the five colours, then lightning, bomb and fire.
const Color kDotColours[8] = {hexColor(0xff5a4f), hexColor(0xffd23f), hexColor(0x5fd35a),
                              hexColor(0x4aa8ff), hexColor(0xc061e0), hexColor(0x9ff3ff),
                              hexColor(0xff9a3c), hexColor(0xff6a2a)};

// ---------------------------------------------------------------- art

Image drawDot(Color colour) {
  constexpr int px = 32;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  Color halo{colour.r, colour.g, colour.b, 0};
  img.fillCircle(c, px * 0.5f - 1, Fill::radial(c, px * 0.5f - 1, {{0, colour}, {0.55f, colour}, {1, halo}}));
  img.fillCircle(c, px * 0.24f, Fill::radial(c, px * 0.24f, {{0, hexColor(0xffffff)}, {1, colour}}));
  return img;
}

// A round launcher plate: a dark well with a gold rim and a track curling out to the
// waiting ball's seat at the lower right.
Image drawGunBody() {
  constexpr int px = 256;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  float r = px * 0.5f - 6;
  img.fillCircle(c + Vec2{0, 8}, r, Fill(hexColor(0x000000, 0.35f)));
  img.fillCircle(c, r, Fill::radial(c + Vec2{-20, -30}, r * 1.4f,
                                    {{0, hexColor(0x5a4bb0)}, {0.6f, hexColor(0x2c2160)}, {1, hexColor(0x140d33)}}));
  img.ring(c, r - 5, 10, Fill::linear({0, 0}, {0, float(px)}, {{0, hexColor(0xffe38a)}, {0.5f, hexColor(0xe0a526)},
                                                               {1, hexColor(0x8a5a0c)}}));
  img.ring(c, r * 0.62f, 4, Fill(hexColor(0xffe38a, 0.5f)));
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    Vec2 rivet = c + Vec2{std::cos(a), std::sin(a)} * (r - 5);
    img.fillCircle(rivet, 5, Fill(hexColor(0xfff2c0)));
  }
  return img;
}

Image drawFireGlow() {
  constexpr int px = 128;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  img.fillCircle(c, px * 0.5f - 1,
                 Fill::radial(c, px * 0.5f - 1, {{0, hexColor(0xfff4c2, 0.0f)}, {0.55f, hexColor(0xfff4c2, 0.0f)},
                                                 {0.72f, hexColor(0xffe38a, 0.85f)}, {1, hexColor(0xffb347, 0)}}));
  return img;
}

Image drawSeat() {
  constexpr int px = 96;
  Image img(px, px);
  Vec2 c{px * 0.5f, px * 0.5f};
  img.fillCircle(c, px * 0.5f - 2, Fill(hexColor(0x140d33, 0.7f)));
  img.ring(c, px * 0.5f - 4, 5, Fill(hexColor(0xe0a526)));
  return img;
}

SpriteRenderer* spriteOn(GameObject* o, const Sprite& sprite, int order) {
  auto* r = o->addComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayer = "Default";
  r->sortingOrder = order;
  return r;
}

ObjectTemplate dotTemplate(const Sprite& sprite) {
  return ObjectTemplate("LinePoint", [sprite](Engine& en) {
    GameObject* o = en.createObject("LinePoint");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayer = "Effect";
    o->addComponent<LinePoint>();
    return o;
  });
}

DrawLine* buildAimLine(Engine& e, GameObject* gun) {
  GameObject* o = e.createObject("DrawLine", gun);
  o->transform.localPosition = {layout::kFirePos, 0};
  auto* aim = o->addComponent<DrawLine>();
  aim->boundImpossibleLine = layout::kBoundImpossibleLine;
  for (int kind = 0; kind < 8; ++kind)
    aim->pointerList.push_back(e.renderer().makeSprite(
        cachedArt("aimDot" + std::to_string(kind), [kind] { return drawDot(kDotColours[kind]); }),
        {layout::kAimDotSize, layout::kAimDotSize}));
  aim->pointerSprite = aim->pointerList.front();
  aim->pointer = dotTemplate(aim->pointerSprite);
  // The three-point line is only the dots' guide; the dots are what the player sees.
  auto* line = o->addComponent<LineRenderer>();
  line->setEnabled(false);
  return aim;
}

}  // namespace

GameObject* buildShooter(Engine& e, GameController& gc) {
  GameObject* gunObject = e.createObject("Gun");
  gunObject->transform.localPosition = layout::kGunPosition;
  auto* gun = gunObject->addComponent<Gunn>();

  GameObject* body = e.createObject("GunBody", gunObject);
  body->transform.localPosition = {layout::kFirePos, 0};
  spriteOn(body, e.renderer().makeSprite(cachedArt("gunBody", drawGunBody), layout::kGunBodySize), 1);
  GameObject* seat = e.createObject("GunSeat", gunObject);
  seat->transform.localPosition = {layout::kSecondBallPos, 0};
  spriteOn(seat, e.renderer().makeSprite(cachedArt("gunSeat", drawSeat), layout::kGunSeatSize), 1);
  changeSidesWithHand(seat, 0);

  GameObject* glow = e.createObject("fireBG", gunObject);
  glow->transform.localPosition = {layout::kFirePos, 0};
  spriteOn(glow, e.renderer().makeSprite(cachedArt("fireGlow", drawFireGlow), layout::kFireGlowSize), 2);
  glow->setActive(false);
  gun->fireBG = glow;

  gun->drawLine = buildAimLine(e, gunObject);
  gc.gun = gun;
  return gunObject;
}

}  // namespace bh::content
