// The logical screen, the camera's view and the UI's anchors at window shapes other than
// the reference.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiElement.h"

using namespace bh;

namespace {

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

struct ShapeCase {
  Vec2 window, screen;
};

// Each expected screen is the window divided by the smaller of width / 540 and height / 960, so
// one side keeps its reference length and the other can only grow. 800x600 gives min(1.48, 0.625)
// = 0.625, hence 1280x960. An empty window has no shape to follow and gets the reference itself.
const ShapeCase kShapes[] = {
    {{540, 960}, {540, 960}},    {{1080, 1920}, {540, 960}}, {{540, 1170}, {540, 1170}},
    {{1080, 2400}, {540, 1200}}, {{800, 600}, {1280, 960}},  {{700, 700}, {960, 960}},
    {{0, 0}, {540, 960}},
};

struct ScreenLayout : ::testing::Test {
  Engine engine = makeEngine();
  Camera* camera(Vec2 anchor) {
    GameObject* o = engine.createObject("cam");
    // Off centre in x, so the centring checks have to compare with the reference bounds and can't
    // pass by comparing with zero.
    o->transform.localPosition = {-0.245f, 0, -10};
    auto* cam = o->addComponent<Camera>();
    cam->orthographicSize = 10.2f;
    cam->viewAnchor = anchor;
    return cam;
  }
};

}  // namespace

TEST(ScreenLayoutShapes, theLogicalScreenTakesTheWindowsShapeWithTheReferenceInside) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    Vec2 screen = fillingScreen(c.window);
    expectNear(screen, c.screen);
    EXPECT_NEAR(referenceScale(screen), 1, 1e-5f);
    Letterbox box = fitLetterbox(c.window, screen);
    // With a screen of the window's own shape no bars are left, so the offset is zero. The empty
    // window is left out of this check.
    if (c.window.x > 0) expectNear(box.offset, {0, 0});
  }
}

TEST_F(ScreenLayout, theViewGrowsAroundTheReferenceByItsAnchor) {
  // At 540x1200 the view is 1200 * 20.4 / 960 = 25.5 units high, 5.1 more than the reference.
  // Anchor y 0 puts all of it above; 0.5 puts 2.55 at each end.
  Camera* bottom = camera({0.5f, 0});
  Camera* middle = camera({0.5f, 0.5f});
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    Vec2 screen = fillingScreen(c.window);
    engine.setScreenSize(screen);
    Rect ref = bottom->referenceBounds(), view = bottom->viewBounds();
    // The height is twice the orthographic size of 10.2, and the width follows from 540:960, about
    // 11.475, whatever the screen.
    expectNear(ref.size(), {20.4f * 540 / 960, 20.4f});
    // Same world per pixel: the play area keeps its size on screen.
    expectNear({view.size().x / screen.x, view.size().y / screen.y}, {20.4f / 960, 20.4f / 960}, 1e-5f);
    EXPECT_NEAR(view.min.y, ref.min.y, 1e-4f) << "the bottom edge stays";
    // The sum of two opposite edges is twice the centre, so equal sums mean equal centres.
    EXPECT_NEAR(view.min.x + view.max.x, ref.min.x + ref.max.x, 1e-4f) << "centred across";
    Rect centred = middle->viewBounds();
    expectNear(centred.min + centred.max, ref.min + ref.max);
    // Screen and world still map onto each other at the corners.
    expectNear(bottom->worldToScreen(view.max), screen);
    expectNear(bottom->screenToWorld({0, 0}), view.min);
  }
}

TEST_F(ScreenLayout, topLevelAnchorsSpanTheHeightAndThePlayColumn) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
    Vec2 screen = fillingScreen(c.window);
    engine.setScreenSize(screen);
    Rect view = uiView(screen);
    // The column stops growing at 540. A 1280 wide screen has it from 370 to 910, while the height
    // is used in full.
    float column = std::min(screen.x, 540.0f);
    expectNear(view.min, {(screen.x - column) * 0.5f, 0});
    expectNear(view.max, {(screen.x + column) * 0.5f, screen.y});
    expectNear(uiPoint(screen, {0.5f, 1}, {0, -31}), {screen.x * 0.5f, screen.y - 31});
    expectNear(uiPoint(screen, {1, 0}, {-40, 40}), {view.max.x - 40, 40});

    GameObject* o = engine.createObject("corner");
    auto* e = o->addComponent<UiElement>();
    e->anchor = {0, 1};
    e->pivot = {0, 1};
    e->size = {100, 50};
    UiPlacement p = e->placement();
    // Anchor and pivot are both the top left corner and y grows upwards, so the bottom edge lies
    // one element height, 50, below the top of the screen.
    expectNear(p.rect.min, {view.min.x, screen.y - 50});
  }
}
