#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"

namespace bh {

/// What the game's command line asks for.
struct GameOptions {
  /// 0: the game opens at its title; else the level it jumps straight into.
  int level = 0;
  /// 0: play; else the level whose file opens in the level editor.
  int edit = 0;
  /// Empty: play; else the code of a shared level (LevelCode) to play on its own.
  std::string playCode;
  std::string assets;
  /// Empty: the default progress file.
  std::string store;
  /// 0: a new seed each run.
  uint32_t seed = 0;
  /// The window's size, and the screenshot's.
  WindowOptions window;
  /// A PNG to render offscreen instead of opening a window.
  std::string screenshot;
  int frames = 120;
  /// On quitting, print how many frames ran, how many were shown and how often the layer
  /// was rebuilt (the idle-cost script reads it).
  bool frameStats = false;
  bool help = false;
};

/// Reads the game's flags over the defaults already in out; false with the reason in error.
bool parseGameOptions(std::vector<std::string> args, GameOptions* out, std::string* error);

/// A window, or for a screenshot an offscreen surface of the window's size; nullptr with a
/// "render:" line in error.
std::unique_ptr<RenderBackend> makeGameBackend(const GameOptions& options, std::string* error);

/// The logical screen the scenes are built for: the window's shape.
Vec2 gameScreenSize(const GameOptions& options);

inline constexpr const char* kGameUsage =
    "usage: bubblehatch [--level N | --edit N | --play-code CODE] [--assets DIR] [--store PATH] [--seed N]\n"
    "                  [--width W --height H] [--screenshot FILE.png [--frames N]]\n"
    "                  [--frame-stats]\n";

}  // namespace bh
