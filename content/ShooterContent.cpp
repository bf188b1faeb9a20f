/*
 * Builds the gun as a small tree: body, seat, fire-position glow and aim line are all children of
 * one gun object, placed relative to it. The gun component keeps the glow and the aim line, and
 * the controller gets the gun once both are set. The aim line carries eight dot sprites and a
 * template from which dots can be made.
 */
#include "content/ShooterContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/paint/ShooterArt.h"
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

SpriteRenderer* spriteOn(GameObject* o, const Sprite& sprite, int order) {
  auto* r = o->addComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayer = "Default";
  r->sortingOrder = order;
  return r;
}

// The lambda holds its own copy of the sprite, so the template does not depend on the reference
// passed in here.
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
        drawAimDot(kind),
        {layout::kAimDotSize, layout::kAimDotSize}));
  // The list must be filled first, since front() on an empty list is undefined. Kind 0 becomes
  // both the current sprite and the one built into the dot template.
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
  spriteOn(body, e.renderer().makeSprite(drawGunBody(), layout::kGunBodySize), 1);
  GameObject* seat = e.createObject("GunSeat", gunObject);
  seat->transform.localPosition = {layout::kSecondBallPos, 0};
  spriteOn(seat, e.renderer().makeSprite(drawGunSeat(), layout::kGunSeatSize), 1);
  changeSidesWithHand(seat, 0);

  GameObject* glow = e.createObject("fireBG", gunObject);
  glow->transform.localPosition = {layout::kFirePos, 0};
  // Order 2 draws the glow over the body and the seat, which share its sorting layer at order 1.
  spriteOn(glow, e.renderer().makeSprite(drawFireGlow(), layout::kFireGlowSize), 2);
  glow->setActive(false);
  gun->fireBG = glow;

  gun->drawLine = buildAimLine(e, gunObject);
  gc.gun = gun;
  return gunObject;
}

}  // namespace bh::content
