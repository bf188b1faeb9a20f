#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/FontFiles.h"
#include "platform/render/RenderBackend.h"

namespace bh {

/// Draws with SDL2 into a resizable window (letterboxed, black bars) or into an
/// offscreen surface that can be saved as PNG. Text through SDL_ttf.
class SdlRenderBackend : public RenderBackend {
 public:
  /// A window of width × height pixels; nullptr with a "render:" line in error.
  static std::unique_ptr<SdlRenderBackend> openWindow(const std::string& title, int width,
                                                      int height, FontFiles fonts, std::string* error);
  /// A software surface of width × height pixels; needs no display.
  static std::unique_ptr<SdlRenderBackend> openSurface(int width, int height, FontFiles fonts,
                                                       std::string* error);
  ~SdlRenderBackend() override;

  int createTexture(const Image& image) override;
  void draw(const DrawList& list) override;
  bool saveScreenshot(const std::string& path, std::string* error) override;

  bool hasWindow() const;
  /// SDL id of the window (0 for a surface), to match window events.
  uint32_t windowId() const;
  /// Whether presenting waits for the display's refresh.
  bool vsync() const;
  /// Where a logical screen lands in the window, in window coordinates (as mouse
  /// events report them).
  Letterbox windowLetterbox(Vec2 logicalSize) const;
  /// The window's size in window coordinates (a surface's in pixels).
  Vec2 windowSize() const;
  /// Copies of pictures held stretched to a size they are drawn at (software drawing).
  size_t stretchedCopies() const;
  /// Copies of pictures held turned to a whole degree at a size they are drawn at
  /// (software drawing).
  size_t turnedCopies() const;

 private:
  struct Impl;
  explicit SdlRenderBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace bh
