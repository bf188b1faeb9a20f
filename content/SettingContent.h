#pragma once

namespace bh {
class Engine;
class GameController;
}  // namespace bh

namespace bh::content {

/// The settings panel with the music and effects switches, close, replay and home,
/// linked to gc as its settingView.
void buildSettingPanel(Engine& engine, GameController& gc);

}  // namespace bh::content
