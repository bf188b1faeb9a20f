/*
 * Moves a dot toward nextPoint each frame and puts it back at startPoint on arrival, so it loops
 * over one gap.
 */
#include "shooter/LinePoint.h"

#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "shooter/DrawLine.h"

namespace bh {

void LinePoint::awake() { sprite_ = gameObject()->getComponent<SpriteRenderer>(); }

void LinePoint::start() { transform().setPosition({DrawLine::waypoints[0], 0}); }

void LinePoint::update() {
  // The last dot of a row has nowhere to flow: it hides itself.
  if ((startPoint - nextPoint).sqrLength() < 1e-10f && sprite_ && sprite_->enabled())
    sprite_->setEnabled(false);
  Vec2 here = transform().position().xy();
  Vec2 toNext = nextPoint - here;
  float step = speed * engine().time().deltaTime;
  float left = toNext.length();
  // Lands on the target instead of passing it: at speed 5 a 0.02 s frame steps 0.1, so 0.08 left
  // ends there.
  Vec2 moved = left <= step || left == 0 ? nextPoint : here + toNext * (step / left);
  if ((nextPoint - moved).sqrLength() < 1e-10f) moved = startPoint;
  transform().setPosition({moved, 0});
}

}  // namespace bh
