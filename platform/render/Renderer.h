#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"

namespace bh {

class Camera;
class Engine;
class Image;
class RenderBackend;

/// What an animation changes on a drawing this frame, on top of its transform (which
/// it leaves alone).
struct DrawPose {
  /// Shift in fractions of the drawn size, along the drawing's own axes.
  Vec2 offset;
  /// Multiplies the drawn size about the pivot; a negative axis mirrors.
  Vec2 scale{1, 1};
  /// Degrees counter-clockwise about the pivot.
  float rotation = 0;
  /// Multiplies the colour and alpha.
  Color tint;
  /// Texture drawn instead of the sprite's, or -1.
  int texture = -1;
};

/// Lays a pose over a sprite record already filled from its transform.
void applyPose(DrawItem& item, const DrawPose& pose);

/// Anything that adds records to the frame's draw list. Registers itself with the
/// renderer on awake (subclasses that override awake must call this one). Plain
/// drawables are screen-space (the UI) and draw over the world in creation order.
class Drawable : public Component {
 public:
  void awake() override;
  /// Appends this frame's records (only called while active and enabled).
  virtual void emit(DrawList& list) const = 0;
};

/// A world-space drawable with a sorting layer and order and a visibility state; drawn
/// by (layer, order, creation order).
class RendererComponent : public Drawable {
 public:
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  /// World box of what it draws; nothing when it draws nothing.
  virtual std::optional<Rect> worldBounds() const = 0;
  /// Inside some camera's view at the last visibility pass.
  bool isVisible() const { return visible_ == 1; }

 private:
  friend class Renderer;
  int8_t visible_ = -1;  // -1 not yet seen by a visibility pass
  int layerIndex_ = 0;
  uint32_t layerVersion_ = 0;
  std::string layerName_;
};

/// Builds the draw list of the frame and hands it to the back end.
class Renderer {
 public:
  /// An empty backend means the null back end.
  Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
  ~Renderer();

  /// Uploads an image (once per distinct image content); returns its texture id.
  int createTexture(const Image& image);
  /// A sprite of the image, worldSize world units at scale 1, pivot in the centre.
  Sprite makeSprite(const Image& image, Vec2 worldSize);
  /// Draw order of named sorting layers, first drawn first; unknown names sort as "Default".
  void setSortingLayers(std::vector<std::string> names);

  /// Raises onBecameInvisible/onBecameVisible where a renderer's bounds left or entered
  /// every camera's view.
  void updateVisibility();
  /// Builds the draw list and gives it to the back end, unless the render filter says
  /// this frame's list is not wanted.
  void render();
  /// A headless run that reads the draw list only now and then may skip building it: the
  /// filter is asked at each render, and a frame it turns down keeps the last list.
  void setRenderFilter(std::function<bool()> wanted) { renderFilter_ = std::move(wanted); }
  /// What the last render produced.
  const DrawList& lastDrawList() const { return list_; }
  /// The live drawing whose records carry this source id, or null.
  Drawable* drawableOf(uint64_t source) const;
  /// While a render builds its list, its number (from 1), else 0: a drawing may keep
  /// what it works out for the rest of that pass, since nothing moves during it.
  uint64_t drawPass() const { return emitting_ ? renders_ : 0; }

  /// The first enabled camera tagged "MainCamera", else the first enabled camera.
  Camera* mainCamera() const;
  /// Screen pixel (origin bottom-left) to world point through the main camera.
  std::optional<Vec2> screenToWorld(Vec2 screenPxBottomLeft) const;
  RenderBackend& backend() { return *backend_; }

  // Used by Drawable and Camera on awake.
  void add(Drawable* d);
  void add(Camera* c);

 private:
  struct Sorted {
    int layer;
    int order;
    uint64_t id;
    const RendererComponent* renderer;
  };
  void pruneDead();
  int layerIndexOf(RendererComponent& r);
  bool insideSomeView(const Rect& bounds) const;
  void raiseVisibility(RendererComponent& r, bool visible);

  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  // Kept in creation order; the id is stored because a dead entry's object is gone.
  template <class T>
  struct Entry {
    uint64_t id;
    Ref<T> ref;
  };
  template <class T>
  static void insertByCreation(std::vector<Entry<T>>& list, T* item);
  template <class T>
  static T* findByCreation(const std::vector<Entry<T>>& list, uint64_t id);

  std::vector<Entry<RendererComponent>> world_;
  std::vector<Entry<Drawable>> screen_;
  std::vector<Entry<Camera>> cameras_;
  std::vector<std::string> layers_{"Default"};
  uint32_t layersVersion_ = 1;
  std::vector<std::pair<uint64_t, int>> textureByHash_;
  DrawList list_;
  std::function<bool()> renderFilter_;
  uint64_t renders_ = 0;
  bool emitting_ = false;
  std::vector<Sorted> sorted_;
  std::vector<Rect> views_;
  std::vector<Component*> hookTargets_;
};

}  // namespace bh
