/*
 * Drives a vertical scroll view with scripted presses and checks how it shares the pointer with a
 * button inside its content. The fixture's two listeners record the reported y values and the
 * clicks, and the tests hold these against the content's position. Each test begins with a drag
 * and goes on from the position and speed it left, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiScrollView.h"
#include "tests/platform/ui/UiFixture.h"

namespace bh::test {
namespace {

// A full-screen scroll view whose content holds a button in the middle of the screen.
struct UiScrollViewTest : UiFixture {
  UiScrollView* view = nullptr;
  UiElement* content = nullptr;
  UiButton* button = nullptr;
  std::vector<float> changes;
  int clicks = 0;

  UiScrollViewTest() {
    UiImage* viewport = image("viewport", {}, {540, 960});
    viewport->takesTaps = true;
    view = add<UiScrollView>(viewport);
    content = engine.createObject("content", viewport->gameObject())->addComponent<UiElement>();
    content->size = {540, 3000};
    view->content = content;
    view->onValueChanged.connect(*view, [this](Vec2 at) { changes.push_back(at.y); });
    UiImage* node = image("node", {}, {100, 100}, content->gameObject());
    node->takesTaps = true;
    button = add<UiButton>(node);
    button->onClick.connect(*button, [this] { ++clicks; });
    frames();
  }

  // Presses on the button, drags up by dy in steps of 10 pixels a frame, releases.
  void drag(float dy) {
    Vec2 at{270, 480};
    press(at);
    // drag(10) makes one step and drag(100) makes ten, ending at y 580. Other distances round up
    // to whole steps: 15 moves 20.
    for (float moved = 0; moved < dy; moved += 10) {
      at.y += 10;
      moveTo(at);
    }
    release(at);
  }
};

TEST_F(UiScrollViewTest, aSmallWobbleStaysAClickAndADragPastTheThresholdScrollsInstead) {
  drag(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(content->anchoredPosition().y, 0);
  EXPECT_TRUE(changes.empty());

  drag(100);
  EXPECT_EQ(clicks, 1) << "the drag cancelled the button's press";
  EXPECT_FALSE(button->held());
  // The pointer went 100 pixels; the bound leaves room for the stretch before the threshold.
  EXPECT_GT(content->anchoredPosition().y, 80);
  EXPECT_EQ(content->anchoredPosition().x, 0) << "a vertical view keeps its x";
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), content->anchoredPosition().y) << "every move is told";
}

TEST_F(UiScrollViewTest, aReleasedDragGlidesOnAndSlowsToAStop) {
  drag(100);
  float released = content->anchoredPosition().y;
  float speed = view->velocity().y;
  // Without speed at release, the glide checks below would prove nothing, so the test stops here.
  ASSERT_GT(speed, 100);
  frames(30);
  EXPECT_GT(content->anchoredPosition().y, released);
  EXPECT_LT(view->velocity().y, speed);
  size_t told = changes.size();
  frames(60 * 8);
  // After 480 more frames the speed must be exactly 0, not just small, or the resting position
  // could not be compared exactly.
  EXPECT_EQ(view->velocity().y, 0);
  float rest = content->anchoredPosition().y;
  frames(10);
  EXPECT_EQ(content->anchoredPosition().y, rest);
  EXPECT_GT(changes.size(), told) << "the glide's moves are told too";

  // Moves made by game code stay silent.
  told = changes.size();
  content->setAnchoredPosition({0, 0});
  frames();
  EXPECT_EQ(changes.size(), told);
}

TEST_F(UiScrollViewTest, aDisabledViewNeitherDragsNorGlides) {
  drag(100);
  view->setEnabled(false);
  float at = content->anchoredPosition().y;
  frames(30);
  EXPECT_EQ(content->anchoredPosition().y, at) << "disabling stopped the glide";
  drag(100);
  // A direct call comes in by another way than the pointer, and must be refused as well.
  view->dragBy({0, 50});
  EXPECT_EQ(content->anchoredPosition().y, at);

  view->setEnabled(true);
  // The 30 across is dropped and the 50 up counts in full, with no threshold to pass first.
  view->dragBy({30, 50});
  EXPECT_EQ(content->anchoredPosition().y, at + 50);
  EXPECT_EQ(content->anchoredPosition().x, 0);
  EXPECT_EQ(changes.back(), at + 50);
  frames(10);
  EXPECT_EQ(content->anchoredPosition().y, at + 50) << "dragBy leaves no glide";
}

}  // namespace
}  // namespace bh::test
