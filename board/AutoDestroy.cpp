/*
 * Registers the removal by name on waking, so that each enable can schedule it.
 */
#include "board/AutoDestroy.h"

#include "platform/core/Engine.h"

namespace bh {

void AutoDestroy::awake() { registerMethod("Hide", [this] { Hide(); }); }

void AutoDestroy::onEnable() { invoke("Hide", TimeToDestroy); }

void AutoDestroy::Hide() { engine().destroy(gameObject()); }

}  // namespace bh
