/*
 * Gathers the live drawables into one draw list a frame and hands it to the backend. Drawables and
 * cameras sit in lists sorted by id, and entries whose reference has gone empty are pruned at the
 * start of each pass. updateVisibility tests world renderers against the active cameras' views and
 * stores the result in visible_, which render reads to cull, so the visibility pass belongs before
 * render in a frame. World items are emitted by layer, order and id; screen items follow.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderBackend.h"

namespace bh {

// Keeps the list sorted by id, which the binary search in findByCreation relies on. The entry
// holds its own copy of the id, so the order can still be compared once the reference is empty.
template <class T>
void Renderer::insertByCreation(std::vector<Entry<T>>& list, T* item) {
  auto at = std::upper_bound(list.begin(), list.end(), item->id(),
                             [](uint64_t id, const Entry<T>& e) { return id < e.id; });
  list.insert(at, Entry<T>{item->id(), Ref<T>(item)});
}

// The order of steps matters: the offset is a share of the item's size before the pose scales it,
// and is turned by the item's rotation before the pose adds its own. With size.x 2, an offset.x of
// 0.5 moves the item 1 unit along its own x axis, or -1 if it is flipped.
void applyPose(DrawItem& item, const DrawPose& pose) {
  if (pose.texture >= 0) item.texture = pose.texture;
  item.color = {item.color.r * pose.tint.r, item.color.g * pose.tint.g, item.color.b * pose.tint.b,
                item.color.a * pose.tint.a};
  // A mirrored drawing mirrors its animation too.
  bool mirrored = item.flipX != item.flipY;
  Vec2 offset{item.flipX ? -pose.offset.x : pose.offset.x, item.flipY ? -pose.offset.y : pose.offset.y};
  if (offset.x != 0 || offset.y != 0)
    item.position += rotate({offset.x * item.size.x, offset.y * item.size.y}, item.rotation);
  item.rotation += mirrored ? -pose.rotation : pose.rotation;
  item.size = {item.size.x * std::fabs(pose.scale.x), item.size.y * std::fabs(pose.scale.y)};
  // A negative scale becomes a flip, as the size stays positive. The pivot is mirrored with it:
  // 0.25 becomes 0.75.
  if (pose.scale.x < 0) {
    item.flipX = !item.flipX;
    item.pivot.x = 1 - item.pivot.x;
  }
  if (pose.scale.y < 0) {
    item.flipY = !item.flipY;
    item.pivot.y = 1 - item.pivot.y;
  }
}

void Drawable::awake() { engine().renderer().add(this); }

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()) {
  // The callback holds the engine by reference, so the engine must outlive the backend's use of
  // it.
  backend_->setLog([&engine](const std::string& line) { engine.log(line); });
}

Renderer::~Renderer() = default;

// Images with the same content hash share one texture id. A negative id is returned but not
// remembered, so the next call with that image tries again.
int Renderer::createTexture(const Image& image) {
  uint64_t hash = image.contentHash();
  for (auto& [h, id] : textureByHash_)
    if (h == hash) return id;
  int id = backend_->createTexture(image);
  if (id >= 0) textureByHash_.push_back({hash, id});
  return id;
}

Sprite Renderer::makeSprite(const Image& image, Vec2 worldSize) {
  Sprite s;
  s.texture = createTexture(image);
  s.size = worldSize;
  return s;
}

void Renderer::setSortingLayers(std::vector<std::string> names) {
  layers_ = std::move(names);
  // Makes the layer index cached in each renderer stale, so layerIndexOf looks it up again.
  ++layersVersion_;
}

void Renderer::add(Drawable* d) {
  if (auto* r = dynamic_cast<RendererComponent*>(d)) insertByCreation(world_, r);
  else insertByCreation(screen_, d);
}

void Renderer::add(Camera* c) { insertByCreation(cameras_, c); }

template <class T>
T* Renderer::findByCreation(const std::vector<Entry<T>>& list, uint64_t id) {
  auto at = std::lower_bound(list.begin(), list.end(), id, [](const Entry<T>& e, uint64_t i) { return e.id < i; });
  return at != list.end() && at->id == id ? at->ref.get() : nullptr;
}

Drawable* Renderer::drawableOf(uint64_t source) const {
  if (Drawable* d = findByCreation(screen_, source)) return d;
  return findByCreation(world_, source);
}

void Renderer::pruneDead() {
  auto dead = [](const auto& e) { return !e.ref; };
  std::erase_if(world_, dead);
  std::erase_if(screen_, dead);
  std::erase_if(cameras_, dead);
}

// The first active camera by id that is tagged MainCamera wins; without one, the first active
// camera does. Null when none is active.
Camera* Renderer::mainCamera() const {
  Camera* first = nullptr;
  for (const Entry<Camera>& e : cameras_) {
    Camera* c = e.ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->compareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::optional<Vec2> Renderer::screenToWorld(Vec2 screenPxBottomLeft) const {
  Camera* c = mainCamera();
  if (!c) return std::nullopt;
  return c->screenToWorld(screenPxBottomLeft);
}

bool Renderer::insideSomeView(const Rect& bounds) const {
  for (const Rect& v : views_)
    if (v.overlaps(bounds)) return true;
  return false;
}

void Renderer::raiseVisibility(RendererComponent& r, bool visible) {
  // Hooks may add components or destroy the object; walk a copy.
  hookTargets_.clear();
  for (auto& c : r.gameObject()->components()) hookTargets_.push_back(c.get());
  for (Component* c : hookTargets_) {
    if (!c->alive()) continue;
    if (visible) c->onBecameVisible();
    else c->onBecameInvisible();
  }
}

void Renderer::updateVisibility() {
  pruneDead();
  views_.clear();
  for (const Entry<Camera>& e : cameras_)
    if (Camera* c = e.ref.get(); c && c->isActiveAndEnabled()) views_.push_back(c->viewBounds());
  // Hooks may create renderers; they join the next pass.
  size_t n = world_.size();
  // Walks by index because a hook that adds a renderer may reallocate world_.
  for (size_t i = 0; i < n; ++i) {
    RendererComponent* r = world_[i].ref.get();
    if (!r) continue;
    if (!r->gameObject()->activeInHierarchy()) {
      // Forgets the state without calling a hook; if the object is active and in view later, it is
      // reported visible anew.
      r->visible_ = -1;
      continue;
    }
    std::optional<Rect> bounds;
    // A disabled renderer gets no bounds and so counts as out of view.
    if (r->enabled()) bounds = r->worldBounds();
    bool visible = bounds && insideSomeView(*bounds);
    int8_t now = visible ? 1 : 0;
    int8_t before = r->visible_;
    r->visible_ = now;
    // A renderer first seen outside every view was never visible: nothing to report.
    if (before == now || (before == -1 && !visible)) continue;
    raiseVisibility(*r, visible);
  }
}

int Renderer::layerIndexOf(RendererComponent& r) {
  if (r.layerVersion_ == layersVersion_ && r.layerName_ == r.sortingLayer) return r.layerIndex_;
  auto find = [&](const std::string& name) {
    auto it = std::find(layers_.begin(), layers_.end(), name);
    return it == layers_.end() ? -1 : static_cast<int>(it - layers_.begin());
  };
  int index = find(r.sortingLayer);
  // An unknown layer name falls back to Default; if that is missing too, the index is -1 and sorts
  // before every named layer.
  r.layerIndex_ = index >= 0 ? index : find("Default");
  r.layerName_ = r.sortingLayer;
  r.layerVersion_ = layersVersion_;
  return r.layerIndex_;
}

void Renderer::render() {
  // A refused frame leaves the previous list and the render count untouched.
  if (renderFilter_ && !renderFilter_()) return;
  pruneDead();
  list_.clear();
  list_.screenSize = engine_.screenSize();
  if (Camera* cam = mainCamera()) list_.view = {true, cam->viewBounds(), cam->background};
  sorted_.clear();
  for (const Entry<RendererComponent>& e : world_) {
    RendererComponent* r = e.ref.get();
    // The visibility pass of this frame already culled what no camera sees.
    if (!r || r->visible_ == 0 || !r->isActiveAndEnabled()) continue;
    sorted_.push_back({layerIndexOf(*r), r->sortingOrder, r->id(), r});
  }
  // The id settles ties, so equal layers and orders come out the same each frame; LayerCache
  // treats reordered items as damage to the whole output.
  std::sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.id < b.id;
  });
  ++renders_;
  emitting_ = true;
  for (const Sorted& s : sorted_) s.renderer->emit(list_);
  for (const Entry<Drawable>& e : screen_)
    if (Drawable* d = e.ref.get(); d && d->isActiveAndEnabled()) d->emit(list_);
  emitting_ = false;
  backend_->draw(list_);
}

}  // namespace bh
