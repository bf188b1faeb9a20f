/*
 * Switches a panel's animator between full clips and quick fades, as the reduced motion option
 * asks. Both pairs are prepared when the component is added, and the choice is made again on each
 * enabling and each change of the option.
 */
#include "feel/PanelPace.h"

#include <string>
#include <vector>

#include "art/anim/KeyedClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiAnimator.h"
#include "run/ComfortOptions.h"

namespace bh::content {

namespace {

constexpr float kQuickFade = 0.12f;

// A fade of the same name with the clip's events moved to its end.
AnimationRef quickFade(const AnimationRef& clip, float from, float to) {
  if (!clip) return nullptr;
  std::vector<AnimationEvent> events;
  // Every event lands at 0.12 seconds in its old order, so listeners still hear it.
  for (const AnimationEvent& e : clip->events()) events.push_back({kQuickFade, e.name});
  return keyedClip(clip->name() + "Quick", kQuickFade, {{.t = 0, .alpha = from}, {.t = kQuickFade, .alpha = to}}, {},
                   std::move(events));
}

}  // namespace

void PanelPace::onEnable() { apply(); }

void PanelPace::start() {
  ComfortOptions::follow(*this, Comfort::ReducedMotion, [this](bool) { apply(); });
}

void PanelPace::apply() {
  // Looked up on each call, since the animator is added after this component.
  auto* animator = gameObject()->getComponent<UiAnimator>();
  if (!animator) return;
  bool quick = ComfortOptions::current(Comfort::ReducedMotion);
  animator->entry = quick ? quickEntry : entry;
  if (gone) animator->addState("Gone", quick ? quickGone : gone);
}

void paceWithComfort(GameObject* panel, AnimationRef entry, AnimationRef gone) {
  auto* pace = panel->addComponent<PanelPace>();
  // The fades are made first, because the moves below empty the parameters.
  pace->quickEntry = quickFade(entry, 0, 1);
  pace->quickGone = quickFade(gone, 1, 0);
  pace->entry = std::move(entry);
  pace->gone = std::move(gone);
}

}  // namespace bh::content
