/*
 * Sets the sprite's colour to dimmed while high contrast is on and to plain white otherwise,
 * replacing any other tint the sprite had.
 */
#include "feel/ContrastBackdrop.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "run/ComfortOptions.h"

namespace bh::content {

void ContrastBackdrop::start() {
  ComfortOptions::follow(*this, Comfort::HighContrast, [this](bool on) { show(on); });
}

void ContrastBackdrop::show(bool highContrast) {
  if (auto* sprite = gameObject()->getComponent<SpriteRenderer>()) sprite->color = highContrast ? dimmed : Color{1, 1, 1, 1};
}

}  // namespace bh::content
