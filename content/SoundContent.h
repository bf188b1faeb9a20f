#pragma once

namespace bh {

class Engine;
class GameObject;

/// The sound manager's object with every clip set; a scene builder calls it. In a later
/// scene the copy removes itself and the first manager stays in charge.
GameObject* buildSoundManager(Engine& engine);

}  // namespace bh
