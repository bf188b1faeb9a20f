/*
 * Plays clips on a panel whose rest pose is deliberately not neutral: scale 2 and offset 100. This
 * shows that clip poses are applied on top of the rest pose and do not replace it. A listener on
 * the same object records when the clip's event calls its method by name. Disabling and enabling
 * the object restores the rest pose, and starts the entry clip if there is one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/Animation.h"
#include "platform/ui/UiAnimator.h"
#include "tests/platform/ui/UiFixture.h"

namespace bh::test {
namespace {

// Notes the methods called on its object by name.
struct Listener : Component {
  std::vector<double> calledAt;
  void awake() override {
    // The name must match the one in the clip's events, which is the only link between the two.
    registerMethod("finishGoneView", [this] { calledAt.push_back(engine().time().time); });
  }
};

// Over half a second: shrinks to half, slides up by its own height and fades out; the
// event falls at its end.
AnimationRef goneClip() {
  AnimationDef def;
  def.name = "Gone";
  def.duration = 0.5f;
  Pose end;
  end.scale = {0.5f, 0.5f};
  end.offset = {0, 1};
  end.alpha = 0;
  // The first key is a default pose, which leaves the rest pose as it is.
  def.keys = {{0, {}}, {0.5f, end, Ease::Linear}};
  def.events = {{0.5f, "finishGoneView"}};
  return makeAnimation(std::move(def));
}

struct UiAnimatorTest : UiFixture {
  UiImage* panel = nullptr;
  UiAnimator* animator = nullptr;
  Listener* listener = nullptr;
  UiImage* child = nullptr;

  UiAnimatorTest() {
    panel = image("panel", {0, 100}, {200, 80});
    panel->transform().localScale = {2, 2, 1};
    child = image("child", {}, {20, 20}, panel->gameObject());
    animator = add<UiAnimator>(panel);
    // The state's name is also the trigger's name and a method name.
    animator->addState("Gone", goneClip());
    listener = add<Listener>(panel);
    frames();
  }
};

TEST_F(UiAnimatorTest, aTriggerPlaysTheClipOverTheRestPoseHoldsItsEndAndCallsTheEventByName) {
  double start = engine.time().time;
  animator->setTrigger("Gone");
  frames(15);  // a quarter of a second: half-way
  EXPECT_NEAR(panel->alpha, 0.5f, 0.02f);
  EXPECT_NEAR(panel->transform().localScale.x, 1.5f, 0.03f);
  // The clip's offset counts in panel heights, so half-way adds 0.5 × 80 to 100. The scale
  // multiplies in the same way: 2 × 0.75 = 1.5.
  EXPECT_NEAR(panel->offset.y, 140, 2);
  EXPECT_NEAR(drawnBy(*child)->color.a, 0.5f, 0.02f) << "the children fade with it";
  EXPECT_TRUE(listener->calledAt.empty());

  frames(20);
  ASSERT_EQ(listener->calledAt.size(), 1u);
  // The event can only fire on a frame, so it may be one frame off.
  EXPECT_NEAR(listener->calledAt[0] - start, 0.5, 1.0 / 60 + 1e-6);
  EXPECT_EQ(panel->alpha, 0);
  EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1);
  EXPECT_FLOAT_EQ(panel->offset.y, 180);
  frames(30);
  EXPECT_EQ(listener->calledAt.size(), 1u) << "the event is crossed once";
  EXPECT_EQ(panel->alpha, 0) << "the end pose holds";
  EXPECT_EQ(animator->current()->name(), "Gone");

  // Shown again, it rests as it was built.
  panel->gameObject()->setActive(false);
  // Enabling restores the pose at once, so the checks below need no frame between.
  panel->gameObject()->setActive(true);
  EXPECT_EQ(panel->alpha, 1);
  EXPECT_FLOAT_EQ(panel->offset.y, 100);
  EXPECT_FLOAT_EQ(panel->transform().localScale.x, 2);
  EXPECT_EQ(animator->current(), nullptr);
}

TEST_F(UiAnimatorTest, aTriggerIsCallableByNameAndAnUnknownOneDoesNothing) {
  animator->setTrigger("SHAKE");
  EXPECT_EQ(animator->current(), nullptr);
  EXPECT_TRUE(animator->callMethod("Gone"));
  // 40 frames are 0.67 s, past the event at 0.5 s.
  frames(40);
  EXPECT_EQ(listener->calledAt.size(), 1u);
}

TEST_F(UiAnimatorTest, theEntryClipPlaysEachTimeTheObjectIsEnabled) {
  AnimationDef pop;
  pop.name = "pop";
  pop.duration = 0.2f;
  Pose small;
  small.scale = {0, 0};
  pop.keys = {{0, small}, {0.2f, {}, Ease::Linear}};
  animator->entry = makeAnimation(std::move(pop));
  for (int round = 0; round < 2; ++round) {
    // The panel was enabled before the entry clip was set, so it must be toggled to play it.
    panel->gameObject()->setActive(false);
    panel->gameObject()->setActive(true);
    // The first key applies on enabling, before any frame runs, so the panel never flashes at full
    // size.
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 0) << round;
    frames(20);
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 2) << round;
  }
}

}  // namespace
}  // namespace bh::test
