#pragma once
#include <cstdint>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace bh {

class SkeletonAnimation;

/// What the mascot is doing.
enum STATE_ANI_DRAGON : int32_t {
  DRAGON_ANI_GREET = 0,
  DRA_ANI_HELLO = 1,
  DRA_ANI_STAND = 2,
  DRA_ANI_SIT = 3,
  DRA_ANI_HAPPY = 4,
  DRA_ANI_SKET = 5,
  DRA_ANI_IDLE = 6,
  DRA_ANI_SMILE = 7,
  DRA_ANI_BLINK = 8,
  DRA_ANI_FIRE = 9,
  DRA_ANI_10MOVE = 10,
  DRA_ANI_5MOVE = 11,
};

/// The mascot beside the gun. Track 0 of its skeleton carries the body loop (idle or
/// seated), track 1 the one-shot gestures over it. Left idle it fidgets and, after a long
/// stretch without a reset, sits down until the screen is touched.
class Dragon : public Component {
 public:
  // Content.
  AnimationRef sayHello, sitDown, standUp, stillSit, greeting, sket, sket2, idle, smile, blink,
      fire, cool, move10, move5;

  STATE_ANI_DRAGON currentDragonState = DRA_ANI_HELLO;
  /// Physics steps since the last reset.
  int32_t counter = 0;

  void awake() override;
  void update() override;
  void fixedUpdate() override;

  /// The only entry point: plays the state's animations and settles in the state that
  /// follows it (idle after every gesture).
  void setDragonState(STATE_ANI_DRAGON stateDra);

 private:
  void idleRule();
  void bodyLoop(const AnimationRef& loop);
  void bodyLoopAfter(const AnimationRef& loop, float delay);
  void gesture(const AnimationRef& clip);
  void warn(const AnimationRef& clip);

  SkeletonAnimation* skeleton_ = nullptr;
};

}  // namespace bh
