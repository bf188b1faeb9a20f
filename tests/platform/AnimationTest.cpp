/*
 * Plays small made-up clips on a real engine and checks them through the draw list, the state of
 * the tracks and the events raised. clip() and rise() build the clips, and the fixture sets up a
 * camera and one animated drawing and collects event names. Time moves only when a test calls
 * seconds(), which steps in frames, or engine.frame(), which takes one step of any length. The
 * last two tests make their own engine and check a posed UI image and the geometry of a slider.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"

using namespace bh;

namespace {

constexpr float kFrame = 1.0f / 60;

// Sets no keys, frames or pose, so such a clip serves tests of order, timing and events, not of
// what is drawn.
AnimationRef clip(std::string name, float duration, std::vector<AnimationEvent> events = {}) {
  AnimationDef def;
  def.name = std::move(name);
  def.duration = duration;
  def.events = std::move(events);
  return makeAnimation(std::move(def));
}

// Rises by its own height over one second.
AnimationRef rise() {
  AnimationDef def;
  def.name = "rise";
  def.duration = 1;
  Pose top;
  top.offset = {0, 1};
  def.keys = {{0, {}, Ease::Linear}, {1, top, Ease::Linear}};
  return makeAnimation(std::move(def));
}

struct AnimFixture : ::testing::Test {
  Engine engine = makeEngine();
  // Must stay below engine: members are built in the order they are declared, and the sprite comes
  // from that engine's renderer.
  Sprite sprite = engine.renderer().makeSprite(Image(4, 4), {1, 1});
  SkeletonAnimation* anim = nullptr;
  SpriteRenderer* drawing = nullptr;
  std::vector<std::string> events;

  AnimFixture() {
    engine.createObject("camera")->addComponent<Camera>()->orthographicSize = 10;
    GameObject* o = engine.createObject("animated");
    drawing = o->addComponent<SpriteRenderer>();
    drawing->sprite = sprite;
    anim = o->addComponent<SkeletonAnimation>();
    anim->onEvent([this](const std::string& name) { events.push_back(name); });
  }
  void seconds(float s) { engine.runFor(s, kFrame); }
  std::string currentName(int track = 0) const {
    // An empty track has a null animation, which is given as an empty name so that tests can
    // compare plain strings.
    AnimationRef c = anim->current(track);
    return c ? c->name() : "";
  }
  // Reads the list of the last frame, so a change to the animation shows here only after another
  // frame has run.
  const DrawItem& drawn() { return engine.renderer().lastDrawList().items.at(0); }
};

}  // namespace

TEST_F(AnimFixture, playingPosesTheDrawingAndLeavesTheTransformAlone) {
  drawing->gameObject()->transform.localScale = {2, 2, 1};
  anim->setAnimation(0, rise(), false);
  seconds(0.5f);
  // The pose's offset is multiplied by the object's scale: half-way it is 0.5, times 2 gives 1,
  // and the end pose of 1 gives 2.
  EXPECT_NEAR(drawn().position.y, 1.0f, 0.05f) << "half-way up a drawing two units tall";
  EXPECT_FLOAT_EQ(drawn().size.y, 2);
  Transform& t = drawing->gameObject()->transform;
  EXPECT_EQ(t.localPosition, (Vec3{0, 0, 0}));
  EXPECT_EQ(t.localScale, (Vec3{2, 2, 1}));
  seconds(1);
  EXPECT_FLOAT_EQ(drawn().position.y, 2) << "a one-shot holds its last pose";
  EXPECT_TRUE(anim->isComplete(0));
  EXPECT_EQ(currentName(), "rise");
}

TEST_F(AnimFixture, queuedEntriesStartAfterTheStartOfTheOneBefore) {
  anim->setAnimation(0, clip("a", 5), false);
  // Each delay counts from the start of the entry before it on the same track: "b" starts at 0.3 s
  // and "c" at 0.6 s. Track 1 is empty, so "late" counts from now and starts at 0.5 s.
  anim->addAnimation(0, clip("b", 5), false, 0.3f);
  anim->addAnimation(0, clip("c", 5), true, 0.3f);
  anim->addAnimation(1, clip("late", 5), false, 0.5f);
  struct Check {
    float at;
    const char* track0;
    const char* track1;
  };
  float elapsed = 0;
  for (Check c : {Check{0.1f, "a", ""}, {0.4f, "b", ""}, {0.55f, "b", "late"}, {0.7f, "c", "late"}}) {
    // The times in the table count from the start, so only the difference is stepped, such as 0.3
    // s from 0.1 to 0.4.
    seconds(c.at - elapsed);
    elapsed = c.at;
    EXPECT_EQ(currentName(0), c.track0) << "at " << c.at;
    EXPECT_EQ(currentName(1), c.track1) << "at " << c.at;
  }
  EXPECT_NEAR(anim->setAnimation(0, clip("d", 1), false)->trackTime(), 0, 1e-9);
  seconds(0.5f);
  EXPECT_EQ(currentName(0), "d") << "playing replaces what was queued";
}

TEST_F(AnimFixture, queueOnABusyTrackNeverStartsInThePast) {
  anim->setAnimation(0, clip("long", 10), false);
  seconds(2);
  // The start of "next" would have been 0.3 s after that of "long", which is 1.7 s ago by now. It
  // is due at once and must begin at 0, not 1.7 s in.
  TrackEntry* next = anim->addAnimation(0, clip("next", 1), false, 0.3f);
  anim->addAnimation(0, clip("after", 1), false, 0.3f);
  seconds(kFrame);
  ASSERT_EQ(currentName(), "next");
  EXPECT_NEAR(next->trackTime(), kFrame, 1e-4) << "starts now, from its beginning";
  seconds(0.2f);
  EXPECT_EQ(currentName(), "next") << "and the one after it counts from now too";
  // Brings "next" to about 0.37 s, past the delay of 0.3 s; the check before this was at about
  // 0.22 s.
  seconds(0.15f);
  EXPECT_EQ(currentName(), "after");
}

TEST_F(AnimFixture, speedScalesPlayButNotDelays) {
  anim->timeScale = 2;
  anim->setAnimation(0, clip("one", 1), false);
  anim->addAnimation(0, clip("two", 1), false, 0.75f);
  // A delay scaled by 2 would be over at 0.375 s, so "one" at 0.6 s shows that it is not. "two"
  // starts at 0.75 s, lasts half a second at this speed and is complete by 1.25 s, before the last
  // check at 1.5 s.
  seconds(0.6f);
  EXPECT_EQ(currentName(), "one") << "still before the queued start";
  seconds(0.3f);
  EXPECT_EQ(currentName(), "two");
  seconds(0.6f);
  EXPECT_TRUE(anim->isComplete(0)) << "a one-second clip at double speed ends in half a second";
}

TEST_F(AnimFixture, clearingDropsWhatRunsAndWaitsAndTakesThePoseOff) {
  anim->setAnimation(0, rise(), true);
  anim->addAnimation(0, clip("queued", 1), false, 0.2f);
  anim->setAnimation(1, rise(), false);
  seconds(0.5f);
  anim->clearTrack(0);
  seconds(0.5f);
  EXPECT_EQ(currentName(0), "");
  EXPECT_EQ(currentName(1), "rise");
  anim->clearTracks();
  seconds(kFrame);
  EXPECT_FLOAT_EQ(drawn().position.y, 0);
  // A track with nothing on it counts as complete, so waiting for the end of a cleared track does
  // not hang.
  EXPECT_TRUE(anim->isComplete(0));
  EXPECT_TRUE(anim->isComplete(1));
}

TEST_F(AnimFixture, eventsRaiseOncePerCrossingEvenWhenAFrameJumpsPastSeveral) {
  // The events are given out of order but must be raised by time. The single frame of 0.6 s below
  // crosses 0, 0.2 and 0.5, and leaves "c" at 0.8 for later.
  AnimationRef abc = clip("abc", 1, {{0.8f, "c"}, {0.2f, "a"}, {0.5f, "b"}, {0, "start"}});
  anim->setAnimation(0, abc, false);
  engine.frame(0.6f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "a", "b"}));
  seconds(2);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "a", "b", "c"}));

  events.clear();
  anim->setAnimation(0, abc, true);
  seconds(2.1f);
  // 2.1 s is two loops and a tenth of the third, so "start" is raised a third time but "a" at 0.2
  // is not yet reached.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "a", "b", "c", "start", "a", "b", "c", "start"}));
  events.clear();
  engine.frame(2.0f);  // one frame over two whole loops
  // The frame runs from about 2.1 s to 4.1 s, so the list begins with "a" and ends with the
  // "start" of the loop that begins at 4 s.
  EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "start", "a", "b", "c", "start"}));
}

TEST_F(AnimFixture, completionIsReportedPerEntryAndPerComponent) {
  int entryDone = 0;
  std::vector<std::string> done;
  anim->onComplete([&](int track, const std::string& name) { done.push_back(name + std::to_string(track)); });
  anim->setAnimation(1, clip("once", 0.5f), false)->onComplete = [&] { ++entryDone; };
  anim->setAnimation(0, clip("loop", 0.4f), true);
  seconds(1);
  EXPECT_EQ(entryDone, 1);
  // In one second the loop of 0.4 s ends at 0.4 and 0.8, and "once" ends between them at 0.5. The
  // digit is the track.
  EXPECT_EQ(done, (std::vector<std::string>{"loop0", "once1", "loop0"}));
  EXPECT_FALSE(anim->isComplete(0)) << "a loop is never complete";
}

TEST_F(AnimFixture, handlersMayChangeTheAnimationAndUnsubscribeWhileRaised) {
  int fired = 0, id = 0;
  // id is captured by reference because it gets its value only when onEvent returns; the handler
  // runs later and then finds the real number.
  id = anim->onEvent([&](const std::string&) {
    ++fired;
    anim->unsubscribe(id);
    anim->setAnimation(0, rise(), false);
  });
  anim->setAnimation(0, clip("tick", 0.1f, {{0.05f, "tick"}}), true);
  seconds(0.5f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(currentName(), "rise");
  // The fixture's own handler still gets this event although the other one leaves while it is
  // raised. A second "tick" would have been due at 0.15 s, but the clip has been replaced by then.
  EXPECT_EQ(events, (std::vector<std::string>{"tick"}));
}

TEST_F(AnimFixture, higherTracksPoseOverLowerOnesAndMaySwapTheFrame) {
  Sprite other = engine.renderer().makeSprite([] {
    Image img(4, 4);
    img.clear({1, 0, 0, 1});
    return img;
  }(), {1, 1});
  AnimationDef big;
  big.name = "big";
  // With no length and no loop the pose simply holds, so it is still in force after 2 s.
  big.duration = 0;
  big.frames = {other};
  big.pose = [](float) {
    Pose p;
    p.scale = {2, 2};
    p.alpha = 0.5f;
    // An index into frames above, so 0 selects the red sprite.
    p.frame = 0;
    return p;
  };
  anim->setAnimation(0, rise(), false);
  anim->setAnimation(1, makeAnimation(big), false);
  seconds(2);
  // Tracks combine: the upper pose has no offset and leaves the rise at its end height of 1, while
  // the size, alpha and picture come from the upper track.
  EXPECT_FLOAT_EQ(drawn().position.y, 1);
  EXPECT_FLOAT_EQ(drawn().size.x, 2);
  EXPECT_FLOAT_EQ(drawn().color.a, 0.5f);
  EXPECT_EQ(drawn().texture, other.texture);
  anim->clearTrack(1);
  seconds(kFrame);
  EXPECT_EQ(drawn().texture, sprite.texture);
  EXPECT_FLOAT_EQ(drawn().size.x, 1);
}

TEST_F(AnimFixture, timeStandsStillWhileInactive) {
  anim->setAnimation(0, rise(), false);
  seconds(0.25f);
  drawing->gameObject()->setActive(false);
  seconds(3);
  drawing->gameObject()->setActive(true);
  seconds(0.25f);
  // Had the 3 s counted, the rise would be over and y would be 1.
  EXPECT_NEAR(drawn().position.y, 0.5f, 0.05f) << "only the half second of being active counts";
}

TEST(UiAnimation, posesAUiImageInScreenPixels) {
  Engine engine = makeEngine();
  GameObject* o = engine.createObject("word");
  auto* image = o->addComponent<UiImage>();
  image->sprite = engine.renderer().makeSprite(Image(4, 4), {1, 1});
  image->size = {200, 100};
  auto* anim = o->addComponent<SkeletonAnimation>();
  AnimationDef def;
  def.name = "tilt";
  def.duration = 0;
  def.pose = [](float) {
    Pose p;
    p.offset = {0.5f, 0};
    p.rotation = 90;
    return p;
  };
  anim->setAnimation(0, makeAnimation(def), false);
  engine.frame(kFrame);
  const DrawItem& item = engine.renderer().lastDrawList().items.at(0);
  float s = uiScale(engine.screenSize());
  // The offset is a share of the image's own size: 0.5 of 200 is 100 reference pixels, which
  // uiScale turns into screen pixels from the centre.
  EXPECT_FLOAT_EQ(item.position.x, engine.screenSize().x / 2 + 100 * s);
  EXPECT_FLOAT_EQ(item.rotation, 90);
  EXPECT_EQ(o->transform.localRotation, 0);
}

TEST(UiSlider, valueIsClampedAndTheFillGrowsFromTheLeftEnd) {
  Engine engine = makeEngine();
  auto* slider = engine.createObject("slider")->addComponent<UiSlider>();
  slider->background = slider->fill = engine.renderer().makeSprite(Image(4, 4), {1, 1});
  slider->anchor = {0.5f, 1};
  slider->offset = {0, -80};
  slider->size = {300, 40};
  slider->pivot = {0, 0.5f};
  slider->fillSize = {280, 20};
  // NaN fails every ordered comparison, so it has a case of its own and must read back as 0.
  for (auto [in, out] : {std::pair{-1.0f, 0.0f}, {0.25f, 0.25f}, {2.0f, 1.0f}, {NAN, 0.0f}}) {
    slider->setValue(in);
    EXPECT_EQ(slider->value(), out) << in;
  }
  // The fill is centred in the slider, which leaves (300 - 280) / 2 = 10 at each end. The pivot is
  // on the left edge, so the fill runs from 10 to 290.
  EXPECT_EQ(slider->fillPointAt(0), (Vec2{10, -80}));
  EXPECT_EQ(slider->fillPointAt(1), (Vec2{290, -80}));
  slider->gameObject()->transform.localScale = {2, 2, 1};
  // Scaling by 2 works from the left pivot: the margin becomes 20 and half of the fill 280,
  // together 300.
  EXPECT_EQ(slider->fillPointAt(0.5f), (Vec2{300, -80}));
  slider->setValue(0.5f);
  engine.frame(kFrame);
  const auto& items = engine.renderer().lastDrawList().items;
  // The background comes first and the fill second, so items[1] below is the fill.
  ASSERT_EQ(items.size(), 2u);
  float s = uiScale(engine.screenSize());
  EXPECT_FLOAT_EQ(items[1].size.x, 280 * 0.5f * 2 * s);
  EXPECT_FLOAT_EQ(items[1].position.x, uiPoint(engine.screenSize(), {0.5f, 1}, {20, -80}).x);
  // Pivoted on its left edge, the fill keeps that end in place and grows to the right as the value
  // rises.
  EXPECT_EQ(items[1].pivot, (Vec2{0, 0.5f}));
  slider->setValue(0);
  engine.frame(kFrame);
  EXPECT_EQ(engine.renderer().lastDrawList().items.size(), 1u) << "an empty fill draws nothing";
}
