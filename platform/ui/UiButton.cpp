/*
 * Turns presses into a held look and a click signal; the look is either a swapped sprite or a flag
 * on the object's element.
 */
#include "platform/ui/UiButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"

namespace bh {

void UiButton::click() {
  if (interactable && isActiveAndEnabled()) onClick.emit();
}

void UiButton::setHeld(bool held) {
  held = held && interactable;
  if (held == held_) return;
  held_ = held;
  auto* image = gameObject()->getComponent<UiImage>();
  if (pressedSprite && image) {
    // Saved only on the change to held, before the sprite is overwritten on the next line.
    if (held) restSprite_ = image->sprite;
    image->sprite = held ? pressedSprite : restSprite_;
  } else if (auto* element = gameObject()->getComponent<UiElement>()) {
    element->heldLook = held;
  }
}

}  // namespace bh
