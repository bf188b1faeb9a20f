/*
 * Turns a frame's draw list into SDL output, in a window or an offscreen surface, through an
 * output, pictures, texts, copies and a composer that share one canvas. The factories open the
 * output first and build the backend only when that worked. Each draw readies the layer texture,
 * has the layer cache plan what changed and lets the composer draw it; a frame with nothing to
 * present ends after the plan. An SDL event watch marks the cached layer stale when the window's
 * content is lost.
 */
#include "platform/render/SdlRenderBackend.h"

#include <SDL.h>

#include "platform/render/DrawList.h"
#include "platform/render/FrameSpace.h"
#include "platform/render/sdl/SdlComposer.h"
#include "platform/render/sdl/SdlCopies.h"
#include "platform/render/sdl/SdlOutput.h"
#include "platform/render/sdl/SdlPictures.h"
#include "platform/render/sdl/SdlScreenshot.h"
#include "platform/render/sdl/SdlTexts.h"

namespace bh {

// The parts of the back end, each a job of its own; the output goes last, as the
// renderer the others' textures belong to.
struct SdlRenderBackend::Impl {
  // The callback reads owner when it runs, so no text may log before the backend's constructor has
  // set it.
  explicit Impl(FontFiles fonts)
      : texts(output.canvas, std::move(fonts), [this](const std::string& line) { owner->log(line); }) {}
  // This body runs before the members are destroyed, so the watch is gone before the output it
  // reads.
  ~Impl() {
    if (output.window) SDL_DelEventWatch(watchWindow, this);
  }

  void evictUnused();
  static int watchWindow(void* data, SDL_Event* e);

  SdlOutput output;
  SdlPictures pictures{output.canvas};
  SdlTexts texts;
  SdlCopies copies{output.canvas, pictures};
  SdlComposer composer{output.canvas, pictures, texts, copies};
  const SdlRenderBackend* owner = nullptr;
  LayerCache* layers = nullptr;
};

// What the window showed is gone (uncovered, or the GPU lost its textures): the next
// frame draws in full even if nothing moved.
int SdlRenderBackend::Impl::watchWindow(void* data, SDL_Event* e) {
  auto* im = static_cast<Impl*>(data);
  bool exposed = e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED &&
                 e->window.windowID == SDL_GetWindowID(im->output.window);
  if (exposed || e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET)
    im->layers->invalidate();
  // SDL ignores what an event watch returns.
  return 0;
}

void SdlRenderBackend::Impl::evictUnused() {
  // The count rises only for frames that are drawn, so the caches are trimmed at frames 60, 120
  // and so on, and a still screen evicts nothing.
  if (output.canvas.frame % 60 != 0) return;
  texts.evictUnused();
  copies.evictUnused();
}

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  // Both pointers are set before the watch is added, as the watch dereferences layers. The Impl
  // keeps its heap address when its unique_ptr moves, so SDL can hold on to it.
  impl_->owner = this;
  impl_->layers = &layers_;
  if (impl_->output.window) SDL_AddEventWatch(Impl::watchWindow, impl_.get());
}
SdlRenderBackend::~SdlRenderBackend() = default;

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::openWindow(const std::string& title, int width,
                                                               int height, FontFiles fonts,
                                                               std::string* error) {
  auto impl = std::make_unique<Impl>(std::move(fonts));
  std::string choice;
  if (!impl->output.openWindow(title, width, height, error, &choice)) return nullptr;
  auto backend = std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
  // Logging goes through the finished backend, so the line left in choice waits until here.
  if (!choice.empty()) backend->log(choice);
  return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::openSurface(int width, int height, FontFiles fonts,
                                                                std::string* error) {
  auto impl = std::make_unique<Impl>(std::move(fonts));
  if (!impl->output.openSurface(width, height, error)) return nullptr;
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
}

bool SdlRenderBackend::hasWindow() const { return impl_->output.window != nullptr; }
uint32_t SdlRenderBackend::windowId() const {
  return impl_->output.window ? SDL_GetWindowID(impl_->output.window) : 0;
}
bool SdlRenderBackend::vsync() const { return impl_->output.vsync; }
size_t SdlRenderBackend::turnedCopies() const { return impl_->copies.turnedCount(); }
size_t SdlRenderBackend::stretchedCopies() const { return impl_->copies.stretchedCount(); }

Vec2 SdlRenderBackend::windowSize() const {
  if (!impl_->output.window) return impl_->output.canvas.outputSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->output.window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Letterbox SdlRenderBackend::windowLetterbox(Vec2 logicalSize) const {
  return fitLetterbox(windowSize(), logicalSize);
}

int SdlRenderBackend::createTexture(const Image& image) {
  std::string error;
  int id = impl_->pictures.add(image, &error);
  // A failure is only logged; the caller still gets the id that add returned.
  if (!error.empty()) log(error);
  return id;
}

void SdlRenderBackend::draw(const DrawList& list) {
  Impl& im = *impl_;
  SdlCanvas& canvas = im.output.canvas;
  Vec2 output = canvas.outputSize();
  // Comes before the plan, because a newly created layer texture invalidates the cache and the
  // plan has to see that.
  bool layered = im.composer.readyLayer(static_cast<int>(output.x), static_cast<int>(output.y), im.output.format(),
                                        layers_, [this](const std::string& line) { log(line); });
  layers_.plan(list, output);
  // Without a layer the software path draws nothing, while the GPU path goes on and draws every
  // item.
  if (!layers_.present() || (canvas.software && !layered)) return;
  ++canvas.frame;
  im.composer.compose(list, FrameSpace(list, output), layers_, layered, im.output.window);
  // A software window was already sent its changed boxes by the composer.
  if (im.output.window && !canvas.software) SDL_RenderPresent(canvas.renderer);
  im.evictUnused();
}

bool SdlRenderBackend::saveScreenshot(const std::string& path, std::string* error) {
  return saveFrame(impl_->output.canvas.renderer, impl_->output.surface, path, error);
}

}  // namespace bh
