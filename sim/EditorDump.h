#pragma once
// The level editor's part of the simulator: its script commands and its dump.
#include <string>
#include <vector>

namespace bh {
class Engine;
}

namespace bh::sim {

class JsonWriter;

/// "editor": the edited cells, the mode, the limit, the history, the last message and
/// the check's state; null outside the editor.
void writeEditor(JsonWriter& j, Engine& engine);
/// `paint ROW COL CODE`: puts a cell code in a cell of the edited table as one edit (no
/// frame runs).
bool paintCommand(Engine& engine, const std::vector<std::string>& args, std::string* error);
/// Whether the editor's check is under way (false outside the editor).
bool editorChecking(Engine& engine);

}  // namespace bh::sim
