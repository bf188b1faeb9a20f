/*
 * Predicts the flight of the loaded ball while a touch is held and marks it with dots. Each frame
 * update turns the pointer into a world point and starts, continues or ends the aim; aim casts the
 * ball's own collider to fill waypoints, and the dots are then laid along the two segments between
 * those three points. The dots are created in start and afterwards moved, shown and hidden. They
 * are laid again on frames when the touch has moved, which leaves them free to stream while it
 * rests.
 */
#include "shooter/DrawLine.h"

#include <algorithm>
#include <optional>

#include "board/Ball.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiInput.h"
#include "run/ComfortOptions.h"
#include "shooter/Gunn.h"
#include "shooter/LinePoint.h"
#include "shooter/ShopDragonController.h"

namespace bh {

std::array<Vec2, 3> DrawLine::waypoints{};

namespace {

void showDot(GameObject& dot, bool shown) {
  if (auto* r = dot.getComponent<SpriteRenderer>())
    if (r->enabled() != shown) r->setEnabled(shown);
}

Gunn* gun() {
  GameController* gc = service<GameController>();
  return gc ? gc->gun.get() : nullptr;
}

}  // namespace

void DrawLine::start() {
  line = gameObject()->getComponent<LineRenderer>();
  if (line) line->points.assign(3, transform().position());
  GeneratePoints();
  GeneratePositionsPoints();
  // GeneratePositionsPoints shows dots along whatever waypoints an earlier scene left, so hiding
  // has to come after it.
  HidePoints();
  Vec2 here = transform().position().xy();
  waypoints[0] = here;
  waypoints[1] = here + Vec2{0, 5};
}

void DrawLine::GeneratePoints() {
  Vec3 here = transform().position();
  float turn = transform().rotation();
  auto make = [&](Ref<GameObject>& slot) {
    slot = engine().instantiate(pointer, here, turn, gameObject());
    if (slot) slot->transform.localScale = {1, 1, 0};
  };
  for (Ref<GameObject>& dot : pointers) make(dot);
  for (Ref<GameObject>& dot : pointers2) make(dot);
}

void DrawLine::HidePoints() {
  for (const Ref<GameObject>& dot : pointers)
    if (dot) showDot(*dot, false);
  for (const Ref<GameObject>& dot : pointers2)
    if (dot) showDot(*dot, false);
}

bool DrawLine::ClickOnGUI(Vec2 screen) const {
  const DrawList& ui = engine().renderer().lastDrawList();
  if (pointerOverUi(ui, screen)) return true;
  const Input& input = engine().input();
  if (input.touchCount() == 0) return false;
  const Touch& first = input.touches().front();
  return first.phase == Touch::Phase::Began && pointerOverUi(ui, first.position);
}

// The height test uses the world point, the UI test the screen pointer. Both are made on the frame
// of the press; a held aim is not tested again for UI or readiness.
bool DrawLine::mayStartAim(Vec2 touch) const {
  GameController* gc = service<GameController>();
  Gunn* g = gun();
  return touch.y > boundImpossibleLine && !ClickOnGUI(engine().input().pointer()) && g &&
         g->readyToFire && gc && gc->currentGameState == GAME_PLAYING;
}

void DrawLine::update() {
  Camera* cam = Camera::main();
  if (!cam) return;
  const Input& input = engine().input();
  Vec2 touch = cam->screenToWorld(input.pointer());
  if (input.pressedThisFrame() && mayStartAim(touch)) {
    draw = true;
    // mayStartAim has just found the controller, so the service is used here without a null test.
    if (ShopDragonController* bag = service<GameController>()->shopController.get()) bag->closeShop();
  } else if (input.releasedThisFrame() || touch.y <= boundImpossibleLine) {
    // Dragging down to boundImpossibleLine ends the aim just as a release does. Moving back up
    // does not resume it: draw stays false until a new press passes mayStartAim.
    draw = false;
    HidePoints();
    return;
  }
  if (!draw) {
    HidePoints();
    return;
  }
  aim(touch);
}

void DrawLine::setLinePoint(size_t index, Vec2 p) {
  if (line && index < line->points.size()) line->points[index] = {p, 0};
}

void DrawLine::aim(Vec2 touch) {
  Vec3 touch3{touch, 0};
  Vec3 moved = touch3 - lastMousePos;
  // This is a squared length, so the limit is 0.00001 world units of movement. Below it the dots
  // are left alone, since layOutRow would put each one back at its rest place.
  startAnim = moved.x * moved.x + moved.y * moved.y + moved.z * moved.z < 1e-10f;
  lastMousePos = touch3;

  Vec2 start = transform().position().xy();
  setLinePoint(0, start);
  waypoints[0] = start;
  // With no loaded ball or no collider on it, both end points keep their last values.
  Gunn* g = gun();
  if (g && g->fireBall && g->fireBall->circleCollider)
    castFlight(*g->fireBall->circleCollider, start, (touch - start).normalized());
  setLinePoint(1, waypoints[1]);
  setLinePoint(2, waypoints[2]);
  if (!startAnim) GeneratePositionsPoints();
}

void DrawLine::castFlight(const CircleCollider& ball, Vec2 start, Vec2 direction) {
  const Physics& physics = engine().physics();
  std::optional<CircleCastHit> first = physics.circleCast(ball, start, start + direction * kReach);
  // A player who asked for the short guide sees the path end at its first contact.
  if (!first || !bouncesOff(*first->collider) || !ComfortOptions::current(Comfort::FullAimPath)) {
    // Equal end points give the second segment a length of 0, so layOutRow stops before showing a
    // dot there.
    waypoints[1] = waypoints[2] = first ? first->centre : start + direction * kReach;
    return;
  }
  waypoints[1] = first->centre;
  Vec2 n = first->normal;
  // Mirrors the direction about the surface: (0.6, 0.8) against a wall with normal (-1, 0) has a
  // dot product of -0.6 and becomes (-0.6, 0.8).
  Vec2 bounced = direction - n * (2 * dot(direction, n));
  Vec2 far = first->centre + bounced * kReach;
  std::optional<CircleCastHit> second = physics.circleCast(ball, first->centre, far);
  waypoints[2] = second ? second->centre : far;
}

bool DrawLine::bouncesOff(const Collider& obstacle) {
  const GameObject& o = *obstacle.gameObject();
  if (o.compareTag("Border")) return true;
  return o.compareTag("TopMatrix") && GameController::currentLevel().gameMode == GAME_ROUND;
}

void DrawLine::GeneratePositionsPoints() {
  Gunn* g = gun();
  if (g && g->readyToFire && g->fireBall) changePointType(*g->fireBall);
  // layOutRow shows the dots it reaches and leaves the rest as they are, so a shorter path would
  // keep stale dots without this.
  HidePoints();
  // 30 dots 2/3 unit apart along the first segment, then up to 10 half a unit apart
  // along the bounce, 35 in all.
  int first = layOutRow(pointers, pointers.size(), waypoints[0], waypoints[1], 1.5f);
  // With 30 dots on the first segment 5 remain for the bounce; with 20 the budget is 15 and the
  // row's own size of 10 limits it.
  size_t budget = static_cast<size_t>(std::max(0, 35 - first));
  layOutRow(pointers2, std::min(pointers2.size(), budget), waypoints[1], waypoints[2], 2.0f);
}

// Dot i sits i / perUnit from the start, and the row ends before the segment does: at 1.5 per
// unit, a length of 4 takes dots 0 to 5. An empty slot leaves a gap and is not counted.
int DrawLine::layOutRow(std::span<Ref<GameObject>> dots, size_t limit, Vec2 from, Vec2 to,
                        float perUnit) {
  float length = distance(from, to);
  Vec2 along = (to - from).normalized();
  LinePoint* previous = nullptr;
  int laid = 0;
  for (size_t i = 0; i < limit; ++i) {
    GameObject* dot = dots[i].get();
    if (!dot) continue;
    auto* sprite = dot->getComponent<SpriteRenderer>();
    if (sprite) sprite->sprite = pointerSprite;
    float d = static_cast<float>(i) / perUnit;
    if (d >= length) break;
    Vec2 at = from + along * d;
    showDot(*dot, true);
    dot->transform.setPosition({at, 0});
    if (auto* point = dot->getComponent<LinePoint>()) {
      // A dot first points at itself and is linked onward when the next one is laid. The reset
      // matters because a dot from the middle of the last row may end this one.
      point->startPoint = point->nextPoint = at;
      if (previous) previous->nextPoint = at;
      previous = point;
    }
    laid += 1;
  }
  return laid;
}

void DrawLine::changePointType(const Ball& ball) {
  if (pointerList.empty()) return;
  size_t index = 0;
  switch (ball.specialType) {
    case SPECIAL_NONE: index = static_cast<size_t>(std::max(0, ball.ballType)); break;
    case SPECIAL_LIGHTNING: index = 5; break;
    case SPECIAL_BOOM: index = 6; break;
    case SPECIAL_FIRE: index = 7; break;
  }
  // Kinds beyond the list take its last sprite; the empty test above keeps size() - 1 from
  // wrapping round.
  pointerSprite = pointerList[std::min(index, pointerList.size() - 1)];
}

}  // namespace bh
