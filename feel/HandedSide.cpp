/*
 * Mirrors an object for left-handed play and puts it back for right-handed play. The home
 * placement is recorded once on waking, and both sides are worked out from that record, so
 * repeated switching cannot drift.
 */
#include "feel/HandedSide.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiElement.h"
#include "run/ComfortOptions.h"

namespace bh::content {

void HandedSide::awake() {
  home_ = transform().localPosition;
  if (const UiElement* ui = gameObject()->getComponent<UiElement>()) {
    homeAnchor_ = ui->anchor;
    homeOffset_ = ui->offset;
  }
  // At once, so what the scene builds next (a tutorial's pointer) finds it on its side.
  ComfortOptions::follow(*this, Comfort::LeftHanded, [this](bool on) { show(on); });
}

void HandedSide::show(bool leftHanded) {
  if (UiElement* ui = gameObject()->getComponent<UiElement>()) {
    // The anchor mirrors within 0 to 1, so 0.25 becomes 0.75, while the offset only changes sign.
    ui->anchor = leftHanded ? Vec2{1 - homeAnchor_.x, homeAnchor_.y} : homeAnchor_;
    ui->offset = leftHanded ? Vec2{-homeOffset_.x, homeOffset_.y} : homeOffset_;
  } else {
    Vec3 at = home_;
    // With axis 1 and a home x of 3, the object goes to 2 * 1 - 3 = -1.
    if (leftHanded) at.x = 2 * axis - home_.x;
    transform().localPosition = at;
  }
  if (turnSprite)
    if (auto* sprite = gameObject()->getComponent<SpriteRenderer>()) sprite->flipX = leftHanded;
}

HandedSide* changeSidesWithHand(GameObject* o, float axis, bool turnSprite) {
  auto* side = o->addComponent<HandedSide>();
  side->axis = axis;
  side->turnSprite = turnSprite;
  return side;
}

}  // namespace bh::content
