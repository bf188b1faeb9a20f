/*
 * Checks the mappings between world units, the 540 x 960 logical screen and the real window. A
 * Camera maps logical pixels to the world from its position and orthographicSize, and the renderer
 * does the same through whichever camera is currently the main one. Letterbox fits the logical
 * screen into a window and needs no engine. Logical y counts up from the bottom, window y down
 * from the top.
 */
#include <gtest/gtest.h>

#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using namespace bh;

namespace {

struct CameraFixture : ::testing::Test {
  Engine engine = makeEngine();
  Camera* makeCamera(const char* name, Vec2 at, float halfHeight, const char* tag = "Untagged") {
    GameObject* o = engine.createObject(name);
    o->tag = tag;
    o->transform.localPosition = {at.x, at.y, -10};
    auto* cam = o->addComponent<Camera>();
    cam->orthographicSize = halfHeight;
    return cam;
  }
};

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace

TEST_F(CameraFixture, portraitViewMapsScreenCornersAndRoundTrips) {
  Camera* cam = makeCamera("cam", {-0.245f, 0}, 10.2f);
  Rect view = cam->viewBounds();
  // orthographicSize is half the view's height, and half the width follows from the aspect: 10.2 *
  // 540 / 960 = 5.7375, so x runs from -5.9825 to 5.4925.
  expectNear(view.min, {-0.245f - 10.2f * 540 / 960, -10.2f});
  expectNear(view.max, {-0.245f + 10.2f * 540 / 960, 10.2f});
  expectNear(cam->screenToWorld({0, 0}), view.min);
  expectNear(cam->screenToWorld({540, 960}), view.max);
  expectNear(cam->worldToScreen({-0.245f, 0}), {270, 480});
  for (Vec2 px : {Vec2{0, 0}, Vec2{12.5f, 900}, Vec2{539, 1}, Vec2{270, 480}})
    expectNear(cam->worldToScreen(cam->screenToWorld(px)), px);
}

TEST_F(CameraFixture, mainCameraPrefersTheTaggedOneAndSkipsDisabled) {
  EXPECT_EQ(engine.renderer().mainCamera(), nullptr);
  // With no camera there is no mapping, so the result is an empty value that callers must test
  // before use.
  EXPECT_FALSE(engine.renderer().screenToWorld({0, 0}));
  Camera* first = makeCamera("first", {0, 0}, 5);
  EXPECT_EQ(Camera::main(), first);
  Camera* tagged = makeCamera("tagged", {3, 0}, 5, "MainCamera");
  // The tag wins over creation order; an untagged camera serves only while no enabled tagged one
  // exists.
  EXPECT_EQ(Camera::main(), tagged);
  expectNear(*engine.renderer().screenToWorld({270, 480}), {3, 0});
  tagged->setEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  engine.destroy(first->gameObject());
  // The destroyed camera goes at the end of this frame.
  engine.frame(1.0f / 60);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Letterbox, keepsTheAspectWithBarsOnTheLongSide) {
  struct Case {
    Vec2 window;
    float scale;
    Vec2 offset;
  };
  const Case cases[] = {
      {{540, 960}, 1, {0, 0}},         // exact fit
      {{1080, 1920}, 2, {0, 0}},       // twice as big
      {{1000, 960}, 1, {230, 0}},      // wide window: bars left and right
      {{540, 1200}, 1, {0, 120}},      // tall window: bars above and below
      {{270, 960}, 0.5f, {0, 240}},    // narrow window shrinks the view
  };
  // The scale is the smaller of the two window-to-view ratios and the bars share what is left. For
  // 270 x 960 that is min(0.5, 1) = 0.5: the view takes 270 x 480, and the spare 480 gives an
  // offset of 240.
  for (const Case& c : cases) {
    Letterbox box = fitLetterbox(c.window, {540, 960});
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.window.x << "x" << c.window.y;
    expectNear(box.offset, c.offset);
    expectNear(box.windowToLogical(c.window * 0.5f), {270, 480});
    // The view's top-left window corner is the logical top-left, y counted from the bottom.
    expectNear(box.windowToLogical(c.offset), {0, 960});
    expectNear(box.logicalToWindow(box.windowToLogical({17, 33})), {17, 33});
  }
  Letterbox wide = fitLetterbox({1000, 960}, {540, 960});
  // The view starts at window x 230, so x 100 maps to -130.
  EXPECT_LT(wide.windowToLogical({100, 10}).x, 0) << "a point on a bar lies outside the view";
}
