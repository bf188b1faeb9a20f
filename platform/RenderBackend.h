#pragma once

namespace bh {

/// Where a frame's draw list goes: an SDL window or surface, or nowhere (null).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
};

}  // namespace bh
