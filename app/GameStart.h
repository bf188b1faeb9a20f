#pragma once
#include <optional>

#include "app/GameOptions.h"
#include "content/StoreLinks.h"

namespace bh {

class Engine;

/// Installs the game's scenes and store links in engine and opens the first scene: the
/// level the options ask for, else the title.
void startGame(Engine& engine, std::optional<content::StoreLinkSettings> links, const GameOptions& options);

}  // namespace bh
