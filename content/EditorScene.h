#pragma once
#include <cstdint>
#include <string>

namespace bh {
class Engine;
}

namespace bh::content {

/// The editor's build index. In an editing run it also stands in for the level map, so
/// a try of the level comes back to it wherever the level would go to the map.
inline constexpr int kEditorScene = 3;

/// The last level the editor opens: the game plays the level files up to this one, and
/// the levels after it repeat them.
inline constexpr int32_t kLastEditableLevel = 150;

struct EditorSettings {
  /// The level file edited: Levels/<level>.txt under the engine's asset root.
  int32_t level = 1;
  /// The level checker program; empty when none was found.
  std::string checker;
};

/// Opens the level's file (a missing one is a new level) and registers the editor's
/// scene; load kEditorScene to show it.
void installEditor(Engine& engine, const EditorSettings& settings);

}  // namespace bh::content
