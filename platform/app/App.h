#pragma once
#include <memory>
#include <string>

#include "platform/render/FontFiles.h"
#include "platform/render/RenderBackend.h"

namespace bh {

class Engine;

struct WindowOptions {
  int width = 540, height = 960;
  std::string title = "Bubble Hatch";
  FontFiles fonts;
};

/// A resizable SDL window back end; nullptr with a "render:" line in error.
std::unique_ptr<RenderBackend> makeWindowBackend(const WindowOptions& options, std::string* error);
/// An offscreen surface of w × h pixels (no display needed) for PNG screenshots.
std::unique_ptr<RenderBackend> makeOffscreenBackend(int w, int h, std::string* error, FontFiles fonts = {});

/// Who calls the window loop's ticks. Desktop: a plain loop, so each tick waits out the
/// rest of its frame, and closing the window or Escape quits. Browser: the page's
/// animation callback, which comes at the display's rate and must never block; a page
/// is closed by the browser, not by the game.
enum class LoopHost { Desktop, Browser };

/// The window's frame loop, one frame a tick: SDL events into the engine's input (mouse
/// as the primary touch, fingers as touches, window pixels through the letterbox to
/// logical pixels), pause while minimised, hidden or unfocused, dt capped at 0.1 s. The
/// app hears pauseChanged on each change of pause and quitting before the last tick;
/// hiding and showing the window are told at once, since a hidden page runs no ticks.
class WindowLoop {
 public:
  /// The engine must render into a window back end.
  explicit WindowLoop(Engine& engine, LoopHost host = LoopHost::Desktop);
  ~WindowLoop();
  /// Handles pending events and runs at most one frame; false once the app should quit.
  bool tick();
  bool paused() const;
  /// False when the engine has no window to run in.
  bool hasWindow() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Runs the window loop until quit; the process exit code.
int runWindowLoop(Engine& engine);
/// Steps frames (at least one) at exactly 1/60 s and writes the last as PNG; the
/// engine must render into an offscreen (or window) back end.
bool renderOffscreenFrames(Engine& engine, int frames, const std::string& pngPath, std::string* error);

}  // namespace bh
