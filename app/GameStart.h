#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/GameOptions.h"
#include "content/EditorScene.h"
#include "content/StoreLinks.h"
#include "platform/app/EngineFactory.h"

namespace bh {

class Engine;

/// What both mains start an engine with: the assets, the seed (a new one each run unless
/// the options give one), the screen's shape and the render back end, which is nullptr
/// with the reason in error.
EngineConfig gameEngineConfig(const GameOptions& options, std::string* error);

/// Installs the game's scenes and store links in engine and opens the first scene: the
/// level the options ask for, else the title.
void startGame(Engine& engine, std::optional<content::StoreLinkSettings> links, const GameOptions& options);
/// Installs the game as startGame does and plays a shared level: the level file under
/// levelRoot's Levels folder, as level `level`. The map and the title stand for leaving
/// it: each calls leave when given, else the level starts again.
void startSharedLevel(Engine& engine, std::optional<content::StoreLinkSettings> links, const std::string& levelRoot,
                      int32_t level, std::function<void()> leave);
/// Installs the game as startGame does and opens the level editor on its settings.
void startEditor(Engine& engine, std::optional<content::StoreLinkSettings> links,
                 const content::EditorSettings& editor);

}  // namespace bh
