#pragma once
// The simulator's view of the level panels.

namespace bh {
class Engine;
}

namespace bh::sim {

class JsonWriter;

/// The level's open panels, bottom to top, as elements of the dump's "panels" array:
/// {"name", "texts": {field: shown text}, "stars": [lit, lit, lit] where it has stars}.
void writeLevelPanels(JsonWriter& j, Engine& engine);
/// "toasts": every toast on screen, {"text", "color": "#RRGGBB"}.
void writeToasts(JsonWriter& j, Engine& engine);
/// "chest": {"active", "typeReward", "tickShown"} of the win panel's chest, when the scene has one.
void writeChest(JsonWriter& j, Engine& engine);
/// "sound": the two switches of the sound manager, when there is one.
void writeSoundSwitches(JsonWriter& j);
/// "options": the five comfort options, always (as stored when no options object lives).
void writeComfortOptions(JsonWriter& j);

}  // namespace bh::sim
