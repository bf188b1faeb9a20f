#pragma once
#include <vector>

#include "platform/render/RenderBackend.h"

namespace bh {

/// Records texture sizes and counts frames; draws nothing (tests, the simulator). On
/// request it also plans each frame's layers as a window would.
class NullRenderBackend : public RenderBackend {
 public:
  struct Size {
    int width = 0, height = 0;
  };
  int createTexture(const Image& image) override;
  void draw(const DrawList& list) override;
  bool saveScreenshot(const std::string& path, std::string* error) override;
  const std::vector<Size>& textures() const { return textures_; }
  int framesDrawn() const { return frames_; }
  /// Plans layers from the next frame on (off by default: the bots run frames by the million).
  void planLayers(bool on) { planLayers_ = on; }

 private:
  std::vector<Size> textures_;
  int frames_ = 0;
  bool planLayers_ = false;
};

}  // namespace bh
