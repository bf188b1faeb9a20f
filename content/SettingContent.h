#pragma once
#include "platform/core/Math.h"

namespace bh {
class Engine;
class GameController;
}  // namespace bh

namespace bh::content {

/// The settings panel, linked to gc as its settingView: close on both pages, the music
/// and effects switches with replay and home on the first, the comfort options on the
/// second, an arrow on each to the other.
void buildSettingPanel(Engine& engine, GameController& gc);

/// The same panel for the title and the map, without replay and home, and the round
/// sound button that opens it ("tapSound"), at offset from anchor (a UI image's anchor
/// and offset), size reference pixels across; on the map its music switch plays the map's tune.
void buildMenuSettings(Engine& engine, Vec2 anchor, Vec2 offset, float size, bool mapTune);

}  // namespace bh::content
