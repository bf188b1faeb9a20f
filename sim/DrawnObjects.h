#pragma once
// Objects as the last frame drew them: the simulator taps them by name, the web page's
// probe tells a browser test where they show.
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace bh {
class Engine;
class GameObject;
}  // namespace bh

namespace bh::sim {

/// The topmost of the active objects of that name in the last frame (among equals, the
/// newest; one that drew nothing counts as above all that drew), or null.
GameObject* topmostNamed(Engine& e, const std::string& name);
/// The box, window pixels of an output of that size (origin top-left), that the last frame's
/// pictures of the object and everything under it cover; none when they drew none.
std::optional<Rect> drawnBox(Engine& e, const GameObject& o, Vec2 outputSize);

}  // namespace bh::sim
