/*
 * Takes the place of a drawing back end by keeping only sizes and counts, and defines the base
 * class's log, which falls back to stderr.
 */
#include "platform/render/NullRenderBackend.h"

#include <cstdio>

#include "platform/render/DrawList.h"
#include "platform/render/Image.h"

namespace bh {

void RenderBackend::log(const std::string& line) const {
  if (log_) log_(line);
  else std::fprintf(stderr, "%s\n", line.c_str());
}

int NullRenderBackend::createTexture(const Image& image) {
  // The handle is the index in textures_, so the first image gets 0.
  textures_.push_back({image.width(), image.height()});
  return static_cast<int>(textures_.size()) - 1;
}

void NullRenderBackend::draw(const DrawList& list) {
  ++frames_;
  // The list's screen size serves as the output size.
  if (planLayers_) layers_.plan(list, list.screenSize);
}

bool NullRenderBackend::saveScreenshot(const std::string& path, std::string* error) {
  if (error) *error = "render: the null back end keeps no pixels; use the offscreen back end for " + path;
  return false;
}

}  // namespace bh
