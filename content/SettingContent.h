#pragma once

namespace bh {
class Engine;
class GameController;
}  // namespace bh

namespace bh::content {

/// The settings panel, linked to gc as its settingView: close on both pages, the music
/// and effects switches with replay and home on the first, the comfort options on the
/// second, an arrow on each to the other.
void buildSettingPanel(Engine& engine, GameController& gc);

}  // namespace bh::content
