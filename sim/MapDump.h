#pragma once
// The level map's part of the simulator's dump.

namespace bh {
class Engine;
}

namespace bh::sim {

class JsonWriter;

/// "map": the segments, the nodes, the avatar and the map's flags, or null outside the map.
void writeMap(JsonWriter& j, Engine& engine);
/// The map's open panels as elements of the "panels" array: the confirm dialog, then the
/// welcome cloud while it shows.
void writeMapPanels(JsonWriter& j, Engine& engine);

}  // namespace bh::sim
