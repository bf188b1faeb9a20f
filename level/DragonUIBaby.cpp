/*
 * Moves one flying copy with a single sequence: a pop of about a third of a second, a one-second
 * flight, then the report to the icon. Position and scale come from elapsed clock time, not from
 * per-frame steps, so the frame rate hardly changes how long it takes. The skeleton only gives the
 * cue for the wing sound and may be missing.
 */
#include "level/DragonUIBaby.h"

#include "audio/SoundManager.h"
#include "board/StaticSpriteGame.h"
#include "level/GameController.h"
#include "level/TargetIcon.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Curve.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"

namespace bh {

namespace {

// Without content curves the copy still has to arrive, so it flies straight.
AnimationCurve pickCurve(Engine& e, bool first) {
  StaticSpriteGame* registry = service<StaticSpriteGame>();
  if (!registry || registry->animationC.empty()) return AnimationCurve::linear(0, 0, 1, 1);
  const auto& curves = registry->animationC;
  if (first) return curves.front();
  return curves[static_cast<size_t>(e.random().range(0, static_cast<int>(curves.size())))];
}

TargetIcon* targetIcon() {
  GameController* gc = service<GameController>();
  return gc ? gc->targetIcon.get() : nullptr;
}

void setScale(Transform& t, float s) { t.localScale = {s, s, t.localScale.z}; }

}  // namespace

void DragonUIBaby::awake() { skeleton_ = gameObject()->getComponentInChildren<SkeletonAnimation>(true); }

void DragonUIBaby::start() {
  startSequence(flyToTarget());
  if (!skeleton_) return;
  skeleton_->onEvent([this](const std::string& name) {
    if (name != swingEvent) return;
    if (SoundManager* s = maybeService<SoundManager>()) s->playDragonWing();
  });
}

Sequence DragonUIBaby::flyToTarget() {
  Engine& e = engine();
  Transform& t = transform();
  // Only the horizontal curve is drawn at random. A content curve has to reach 1 at its end, or
  // the copy stops away from the icon.
  AnimationCurve curveX = pickCurve(e, false);
  AnimationCurve curveY = pickCurve(e, true);
  double t0 = e.time().time;
  float d = 0;
  Vec3 p0 = t.position();

  // Pop: drops a little and doubles in size.
  while (d < 1) {
    d = static_cast<float>(e.time().time - t0) * 3;
    t.setPosition({p0.x, p0.y - 20 * d, p0.z});
    setScale(t, 1 + d);
    co_await endOfFrame();
  }

  double t1 = e.time().time;
  const float speed = 1;
  float p = 0;
  bool shrinking = false;
  double ts = 0;
  float shrink = 0;
  // d can end slightly above 1, so the flight starts from where the pop really left the copy.
  Vec3 p1 = t.position();
  TargetIcon* icon = targetIcon();
  // With no icon the distance is zero: the copy shrinks on the spot and is still destroyed.
  Vec3 target = icon ? icon->transform().position() : p1;
  Vec3 distance = target - p1;

  // Flight along the curves, shrinking from half-way; arrives the frame after it ends.
  for (;;) {
    if (p < 1) {
      p = static_cast<float>(e.time().time - t1) * speed;
      t.setPosition({p1.x + curveX.evaluate(p) * distance.x, p1.y + curveY.evaluate(p) * distance.y, p1.z});
    } else if (shrink >= 1) {
      if (TargetIcon* arrivedAt = targetIcon()) arrivedAt->gotItem();
      e.destroy(gameObject());
      co_return;
    }
    if (p >= 0.5f && !shrinking) {
      shrinking = true;
      ts = e.time().time;
    }
    if (shrinking && shrink < 1) {
      // Scale runs from 2 to about 0.8 in a third of a second, normally done near p = 0.83. After
      // a long frame p may pass 1 first, and the loop then waits for the shrink.
      shrink = static_cast<float>(e.time().time - ts) * 3;
      setScale(t, 2 - 1.2f * shrink);
    }
    co_await endOfFrame();
  }
}

}  // namespace bh
