#pragma once
#include <functional>
#include <string>

#include "platform/render/LayerCache.h"

namespace bh {

class Image;

/// Where a frame's draw list goes: an SDL window or surface, or nowhere (null).
class RenderBackend {
 public:
  using LogFn = std::function<void(const std::string&)>;
  virtual ~RenderBackend() = default;
  /// Uploads the image once; returns an id for draw items.
  virtual int createTexture(const Image& image) = 0;
  /// Draws the list and shows it (window) or keeps it (surface); a list the same as the
  /// last one shown draws nothing.
  virtual void draw(const DrawList& list) = 0;
  /// Writes the last drawn frame as PNG; false with a "render:" line in error otherwise.
  virtual bool saveScreenshot(const std::string& path, std::string* error) = 0;
  /// Where run-time problems are reported (defaults to stderr).
  void setLog(LogFn log) { log_ = std::move(log); }
  /// How the frames so far were drawn: presents and layer rebuilds.
  const LayerCache& layers() const { return layers_; }
  /// The output lost its pixels: the next frame is drawn in full even if nothing moved.
  void invalidate() { layers_.invalidate(); }

 protected:
  void log(const std::string& line) const;
  LayerCache layers_;

 private:
  LogFn log_;
};

}  // namespace bh
