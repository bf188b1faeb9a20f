#pragma once
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace bh {
class GameObject;
}

namespace bh::content {

/// Gives a panel's animator its clips for the motion the player asked for: the full pop
/// and shrink, or, with reduced motion, a quick fade that raises the same events at its
/// end. Chosen on every showing and whenever the option changes.
class PanelPace : public Component {
 public:
  AnimationRef entry, gone;
  AnimationRef quickEntry, quickGone;

  void onEnable() override;
  void start() override;

 private:
  void apply();
};

/// Puts a PanelPace on the panel for these clips and their quick fades; add it before the
/// panel's animator, so that its choice is made before the animator plays the entry.
void paceWithComfort(GameObject* panel, AnimationRef entry, AnimationRef gone);

}  // namespace bh::content
