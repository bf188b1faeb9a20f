#pragma once
#include <vector>

#include "platform/render/Renderer.h"

namespace bh {

/// A stroke through world points (not moved by its object's transform).
class LineRenderer : public RendererComponent {
 public:
  std::vector<Vec3> points;
  /// Stroke width, world units.
  float width = 0.1f;
  Color color;

  std::optional<Rect> worldBounds() const override;
  void emit(DrawList& list) const override;
};

}  // namespace bh
