#pragma once
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace bh {

class RigidBody;

/// The title's logo: it hangs still, drops after half a second and settles quickly on
/// whatever it lands on.
class LogoMenu : public Component {
 public:
  /// Content: the scale factor of the canvas the logo is drawn on, world units per
  /// reference pixel; the gravity scales with it, so the drop looks the same in UI units.
  float canvasScaleFactor = 1;
  /// Linear drag of the body, per second: the share of its speed it loses is
  /// drag × step / (1 + drag × step) each physics step. Set when the logo lands.
  float linearDrag = 0;

  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(Collider& other) override;

 private:
  Sequence startDrop();
  void setGravity(float scale);

  RigidBody* myRigid = nullptr;
};

}  // namespace bh
