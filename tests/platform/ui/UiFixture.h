#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiImage.h"

namespace bh::test {

/// Counts the taps that reach its object's colliders.
struct TapCounter : Component {
  int taps = 0;
  void onTap() override { ++taps; }
};

/// An engine on a 540 × 960 screen (one logical pixel a reference pixel) with a camera,
/// UI objects built in a line and frames stepped at 1/60 s with pointer input.
struct UiFixture : ::testing::Test {
  Engine engine = makeEngine();
  Sprite sprite;

  UiFixture() {
    GameObject* cam = engine.createObject("camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->orthographicSize = 10;
    sprite = engine.renderer().makeSprite(Image(8, 8), {1, 1});
  }

  /// A drawn image at an offset from the centre of its parent (or of the view).
  UiImage* image(const std::string& name, Vec2 offset, Vec2 size, GameObject* parent = nullptr) {
    auto* i = engine.createObject(name, parent)->addComponent<UiImage>();
    i->sprite = sprite;
    i->offset = offset;
    i->size = size;
    return i;
  }
  /// A world object under the middle of the screen that counts the taps on its collider.
  TapCounter* tappableWorld() {
    GameObject* o = engine.createObject("world");
    o->addComponent<CircleCollider>()->setRadius(5);
    return o->addComponent<TapCounter>();
  }
  template <class T>
  T* add(UiElement* element) {
    return element->gameObject()->addComponent<T>();
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
  }
  void press(Vec2 at) {
    engine.input().press(at);
    frames();
  }
  void moveTo(Vec2 at) {
    engine.input().move(at);
    frames();
  }
  void release(Vec2 at) {
    engine.input().release(at);
    frames();
  }
  void tapAt(Vec2 at) {
    press(at);
    release(at);
  }

  /// The last frame's first record of a drawing, or null.
  const DrawItem* drawnBy(const Component& c) {
    for (const DrawItem& i : engine.renderer().lastDrawList().items)
      if (i.source == c.id()) return &i;
    return nullptr;
  }
};

}  // namespace bh::test
