#pragma once
#include <memory>
#include <optional>

#include "platform/Math.h"

namespace bh {

class Engine;
class RenderBackend;

/// Builds the draw list of the frame and hands it to the back end.
class Renderer {
 public:
  Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
  ~Renderer();
  /// Raises onBecameInvisible/onBecameVisible where a renderer's bounds left or entered
  /// every camera's view.
  void updateVisibility();
  void render();
  /// Screen pixel (origin bottom-left) to world point through the main camera.
  std::optional<Vec2> screenToWorld(Vec2 screen) const;

 private:
  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
};

}  // namespace bh
