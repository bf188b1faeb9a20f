#pragma once
#include <SDL.h>

#include <string>

#include "platform/render/sdl/SdlCanvas.h"

namespace bh {

/// What frames are drawn on: a window or an offscreen surface, the renderer chosen to
/// draw there, and the SDL subsystems they need, closed in turn when it goes.
class SdlOutput {
 public:
  SdlOutput() = default;
  SdlOutput(const SdlOutput&) = delete;
  SdlOutput& operator=(const SdlOutput&) = delete;
  ~SdlOutput();

  /// A resizable window with the renderer that suits it; false with a "render:" line in
  /// error. choice is the "render:" line saying which renderer, empty where none is due.
  bool openWindow(const std::string& title, int width, int height, std::string* error, std::string* choice);
  /// A software surface of width × height pixels; needs no display.
  bool openSurface(int width, int height, std::string* error);
  /// The format frames are composed in: the window's or the surface's.
  uint32_t format() const;

  SdlCanvas canvas;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  /// Whether presenting waits for the display's refresh.
  bool vsync = false;

 private:
  bool startTtf(std::string* error);
  std::string createRenderer(const std::string& gl);
  bool createSoftwareRenderer(uint32_t format);

  bool video_ = false, ttf_ = false;
};

}  // namespace bh
