/*
 * Chains two timed calls from each enabling: setGone starts the closing animation and schedules
 * finishGone, which deactivates the object 4.5 s after it was shown.
 */
#include "panels/PopView.h"

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/ui/UiAnimator.h"

namespace bh {

void PopView::awake() {
  // invoke names its target by these strings, so they must match.
  registerMethod("setGone", [this] { setGone(); });
  registerMethod("finishGone", [this] { finishGone(); });
}

void PopView::start() { animator_ = gameObject()->getComponent<UiAnimator>(); }

void PopView::onEnable() { invoke("setGone", 2.5f); }

void PopView::setGone() {
  if (animator_) animator_->setTrigger("Gone");
  if (SoundManager* s = maybeService<SoundManager>()) s->playClickAndHidePanel();
  invoke("finishGone", 2);
}

void PopView::finishGone() { gameObject()->setActive(false); }

}  // namespace bh
