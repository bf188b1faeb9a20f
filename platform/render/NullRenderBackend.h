#pragma once
#include <vector>

#include "platform/render/RenderBackend.h"

namespace bh {

/// Records texture sizes and counts frames; draws nothing (tests, the simulator).
class NullRenderBackend : public RenderBackend {
 public:
  struct Size {
    int width = 0, height = 0;
  };
  int createTexture(const Image& image) override;
  void draw(const DrawList& list) override { ++frames_; }
  bool saveScreenshot(const std::string& path, std::string* error) override;
  const std::vector<Size>& textures() const { return textures_; }
  int framesDrawn() const { return frames_; }

 private:
  std::vector<Size> textures_;
  int frames_ = 0;
};

}  // namespace bh
