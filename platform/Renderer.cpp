/*
 * Holds the engine by reference and owns the back end; the visibility and render calls do nothing,
 * and screenToWorld returns no point, so callers must handle nullopt.
 */
#include "platform/Renderer.h"

#include "platform/RenderBackend.h"

namespace bh {


Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}
Renderer::~Renderer() = default;
void Renderer::updateVisibility() {}
void Renderer::render() {}
std::optional<Vec2> Renderer::screenToWorld(Vec2) const { return std::nullopt; }

}  // namespace bh
