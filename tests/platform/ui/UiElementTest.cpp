/*
 * Checks where elements land on screen and how transparent they are, by comparing draw records
 * with positions worked out by hand. Placement runs from the anchor in the parent's box, through
 * the offset, to the element's own pivot, with scales multiplied down the tree. Alpha multiplies
 * down the same way. An element set to follow its transform skips the anchoring.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "tests/platform/ui/UiFixture.h"

namespace bh::test {
namespace {

using UiElementTest = UiFixture;

// Allows for float rounding in the scaled sums.
void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST_F(UiElementTest, aChildIsPlacedInItsParentsBoxAndScaledWithIt) {
  // The panel's centre is (270 + 100, 480 + 50) = (370, 530). At scale 2 it covers 400 × 200, so
  // its lower left is (170, 430) and its upper right (570, 630).
  UiImage* panel = image("panel", {100, 50}, {200, 100});
  panel->transform().localScale = {2, 2, 1};
  // Top-right corner, 10 reference pixels in: the offset counts in the parent's scale.
  UiImage* corner = image("corner", {-10, -10}, {20, 20}, panel->gameObject());
  // Anchor and pivot are both the upper right, so the drawn position is (570 - 20, 630 - 20).
  corner->anchor = {1, 1};
  corner->pivot = {1, 1};
  // A plain object between an element and its parent element scales it too.
  GameObject* group = engine.createObject("group", panel->gameObject());
  // Half of the panel's 2 gives 1, so the middle image keeps its 20 pixels.
  group->transform.localScale = {0.5f, 0.5f, 1};
  UiImage* middle = image("middle", {0, 0}, {20, 20}, group);
  frames();

  EXPECT_EQ(corner->parentElement(), panel);
  EXPECT_EQ(middle->parentElement(), panel);
  EXPECT_EQ(panel->parentElement(), nullptr);
  expectNear(panel->placement().rect.min, {170, 430});
  expectNear(drawnBy(*corner)->position, {550, 610});
  expectNear(drawnBy(*corner)->size, {40, 40});
  expectNear(drawnBy(*middle)->position, {370, 530});
  expectNear(drawnBy(*middle)->size, {20, 20});

  // Moving the parent carries the children.
  panel->setAnchoredPosition({0, 0});
  frames();
  expectNear(drawnBy(*corner)->position, {450, 560});
}

TEST_F(UiElementTest, withoutAParentElementItIsAnchoredInTheViewAtTheUiScale) {
  // Twice the reference size, so the UI scale is 2. From the upper left (0, 1920) the offset leads
  // to (20, 1880). The badge's own scale halves its height, 40 × 2 × 0.5 = 40, but not its offset.
  engine.setScreenSize({1080, 1920});
  UiImage* badge = image("badge", {10, -20}, {50, 40});
  badge->anchor = {0, 1};
  badge->transform().localScale = {1, 0.5f, 1};
  frames();
  expectNear(drawnBy(*badge)->position, {20, 1880});
  expectNear(drawnBy(*badge)->size, {100, 40});
}

TEST_F(UiElementTest, alphaMultipliesDownTheTreeIntoImagesTextsAndSliders) {
  UiImage* panel = image("panel", {}, {300, 300});
  panel->alpha = 0.5f;
  auto* group = engine.createObject("group", panel->gameObject())->addComponent<UiElement>();
  group->alpha = 0.5f;
  // The picture's own colour joins the product: 0.5 × 0.5 × 0.8 = 0.2. The label and the bar stop
  // at 0.25.
  UiImage* picture = image("picture", {}, {50, 50}, group->gameObject());
  picture->color = {1, 1, 1, 0.8f};
  auto* label = engine.createObject("label", group->gameObject())->addComponent<UiText>();
  label->text = "Hi";
  auto* bar = engine.createObject("bar", group->gameObject())->addComponent<UiSlider>();
  bar->background = sprite;
  frames();

  EXPECT_FLOAT_EQ(drawnBy(*panel)->color.a, 0.5f);
  EXPECT_FLOAT_EQ(drawnBy(*picture)->color.a, 0.2f);
  EXPECT_FLOAT_EQ(drawnBy(*label)->color.a, 0.25f);
  EXPECT_FLOAT_EQ(drawnBy(*bar)->color.a, 0.25f);
  EXPECT_EQ(drawnBy(*group), nullptr) << "a plain element draws nothing";
}

TEST_F(UiElementTest, anElementAtItsTransformFollowsTheObjectInScreenPixels) {
  GameObject* flyer = engine.createObject("flyer");
  UiImage* graphic = image("graphic", {}, {64, 64}, flyer);
  // The position is taken straight from the object, while its scale still applies: 64 × 2 = 128.
  graphic->atTransform = true;
  flyer->transform.localPosition = {120, 300, 0};
  flyer->transform.localScale = {2, 2, 1};
  frames();
  expectNear(drawnBy(*graphic)->position, {120, 300});
  expectNear(drawnBy(*graphic)->size, {128, 128});
}

}  // namespace
}  // namespace bh::test
