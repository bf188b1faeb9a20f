/*
 * Drives a button with simulated presses, moves and releases, and counts its clicks beside the
 * taps that reach a collider behind it. Presses are tested against the last drawn frame, so each
 * change to the layout is followed by a frame before the next press. The tests together fix who
 * gets a press: the topmost element that takes taps, or the world if there is none.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiInput.h"
#include "tests/platform/ui/UiFixture.h"

namespace bh::test {
namespace {

struct UiButtonTest : UiFixture {
  UiImage* look = nullptr;
  UiButton* button = nullptr;
  int clicks = 0;

  // A 100 × 60 button in the middle of the screen, over a tappable world object.
  UiButtonTest() {
    look = image("button", {}, {100, 60});
    look->takesTaps = true;
    button = add<UiButton>(look);
    button->onClick.connect(*button, [this] { ++clicks; });
    frames();  // drawn once: presses hit what the player saw
  }
};

// The centre of the 540 × 960 screen, where the button and the world object both lie.
constexpr Vec2 kMiddle{270, 480};

TEST_F(UiButtonTest, aPressShowsItHeldAndAReleaseInsideClicksOnce) {
  TapCounter* world = tappableWorld();
  press(kMiddle);
  EXPECT_TRUE(button->held());
  EXPECT_LT(drawnBy(*look)->size.x, 100) << "held down, it draws smaller";
  EXPECT_LT(drawnBy(*look)->color.r, 1) << "and darker";
  // (300, 490) is still on the button, which spans 220 to 320 by 450 to 510.
  moveTo(kMiddle + Vec2{30, 10});
  release(kMiddle + Vec2{30, 10});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->held());
  EXPECT_FLOAT_EQ(drawnBy(*look)->size.x, 100) << "it springs back";
  EXPECT_EQ(world->taps, 0) << "the colliders under it never heard the press";
  frames(5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiButtonTest, aReleaseOutsideDoesNotClickAndThePressedSpriteStandsInWhileHeld) {
  // Copied before the press, because holding swaps the image's own sprite.
  Sprite rest = look->sprite;
  button->pressedSprite = engine.renderer().makeSprite(Image(4, 2), {1, 1});
  press(kMiddle);
  EXPECT_EQ(look->sprite.texture, button->pressedSprite.texture);
  moveTo({400, 800});
  EXPECT_FALSE(button->held()) << "dragged off, it looks released";
  EXPECT_EQ(look->sprite.texture, rest.texture);
  release({400, 800});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiButtonTest, aButtonThatIsNotInteractableEatsThePressWithoutShowingOrClicking) {
  TapCounter* world = tappableWorld();
  button->interactable = false;
  press(kMiddle);
  EXPECT_FALSE(button->held());
  release(kMiddle);
  // A click from code is refused as well, not only one from the pointer.
  button->click();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(world->taps, 0);
}

TEST_F(UiButtonTest, aBackdropOverTheButtonTakesThePressFromItAndFromTheColliders) {
  TapCounter* world = tappableWorld();
  // Left of and below the button, but still over the world object's collider.
  tapAt({200, 400});
  EXPECT_EQ(world->taps, 1) << "a press beside the UI taps the world";
  UiImage* backdrop = image("backdrop", {}, {540, 960});
  backdrop->takesTaps = true;
  // Until a frame draws the backdrop, presses would still find the button on top.
  frames();
  EXPECT_TRUE(pointerOverUi(engine.renderer().lastDrawList(), kMiddle));
  tapAt(kMiddle);
  tapAt({200, 400});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(world->taps, 1);
}

TEST_F(UiButtonTest, picturesLetPressesThroughAndAPlainElementThatTakesTapsStillBlocks) {
  TapCounter* world = tappableWorld();
  // The button component stays; without this flag on its element, presses pass through to the
  // world.
  look->takesTaps = false;
  frames();
  tapAt(kMiddle);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(world->taps, 1);
  EXPECT_FALSE(pointerOverUi(engine.renderer().lastDrawList(), kMiddle));

  // It has no picture, so blocking depends on its box and flag alone.
  auto* shield = engine.createObject("shield")->addComponent<UiElement>();
  shield->size = {200, 200};
  shield->takesTaps = true;
  frames();
  tapAt(kMiddle);
  EXPECT_EQ(world->taps, 1);
}

TEST_F(UiButtonTest, aTapByNameClicksAndAPressAndReleaseInOneFrameClicks) {
  button->onTap();
  EXPECT_EQ(clicks, 1);
  // Both arrive before a frame runs, so the button must handle a press and its release in one
  // update.
  engine.input().press(kMiddle);
  engine.input().release(kMiddle);
  frames();
  EXPECT_EQ(clicks, 2);
  button->gameObject()->setActive(false);
  button->click();
  EXPECT_EQ(clicks, 2) << "an inactive button never clicks";
}

}  // namespace
}  // namespace bh::test
