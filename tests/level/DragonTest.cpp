// The mascot beside the gun: what each state plays on its two tracks, the idle fidgets,
// the sit-down after a long idle stretch and the touch that wakes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/anim/MascotAnimations.h"
#include "content/Layout.h"
#include "content/MascotContent.h"
#include "content/SoundContent.h"
#include "level/Dragon.h"
#include "level/GameController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/app/EngineFactory.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"

using namespace bh;

namespace {

// Counts the physics steps the engine runs.
struct StepCounter : Component {
  // Read by physicsSteps, which waits on physics steps and not on frames.
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

// Only the name and the length are set, and the rest of the definition keeps its defaults: the
// tests tell clips apart by name and time them by length.
AnimationRef clip(const char* name, float seconds) {
  AnimationDef def;
  def.name = name;
  def.duration = seconds;
  return makeAnimation(std::move(def));
}

// An empty track reads as "none", so the tests can compare it as a plain string like any clip
// name.
std::string nameOf(const AnimationRef& a) { return a ? a->name() : "none"; }

struct DragonFixture : ::testing::Test {
  Engine engine = makeEngine();
  Dragon* dragon = nullptr;
  SkeletonAnimation* skeleton = nullptr;
  StepCounter* clock = nullptr;

  DragonFixture() {
    buildSoundManager(engine);
    GameObject* o = engine.createObject("Mascot");
    o->addComponent<SpriteRenderer>();
    skeleton = o->addComponent<SkeletonAnimation>();
    dragon = o->addComponent<Dragon>();
    clock = engine.createObject("clock")->addComponent<StepCounter>();
    dragon->sayHello = clip("sayHello", 1);
    // Sitting down takes half a second, so the waits of 0.55 s and 0.6 s in the tests end with
    // stillSit on the body track.
    dragon->sitDown = clip("sitDown", 0.5f);
    dragon->standUp = clip("standUp", 0.5f);
    dragon->stillSit = clip("stillSit", 2);
    dragon->greeting = clip("greeting", 1);
    dragon->sket = clip("sket", 1);
    dragon->sket2 = clip("sket2", 1);
    dragon->idle = clip("idle", 1);
    dragon->smile = clip("smile", 1);
    dragon->blink = clip("blink", 0.4f);
    dragon->fire = clip("fire", 0.6f);
    // Shorter than the 0.3 s between two greetings, so each cool completes, and is counted, before
    // the next one replaces it.
    dragon->cool = clip("cool", 0.2f);
    dragon->move10 = clip("move10", 1);
    dragon->move5 = clip("move5", 1);
    // The first frame runs here, and whatever it played is thrown away, so each test starts with
    // an empty list of sounds.
    frames(1);
    engine.audio().takePlayed();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
  }
  // Rounds to the nearest frame, so a product that lands just under a whole number loses none:
  // 0.45 s is 27 frames and 0.1 s is 6.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  /// Runs whole frames until n more physics steps have run (at 1/60 s a frame runs one
  /// step at most).
  void physicsSteps(int n) {
    // The goal is fixed once, at the start. A frame may run no step, so this can take more than n
    // frames, and it never returns if the steps stop coming. With two steps in one frame it could
    // overshoot, and the tests that stop exactly at step 99 or 999 would fail.
    for (int until = clock->steps + n; clock->steps < until;) frames(1);
  }
  // Track 0 holds the body's pose or loop, and track 1 the gesture laid over it.
  std::string body() const { return nameOf(skeleton->current(0)); }
  std::string gestureNow() const { return nameOf(skeleton->current(1)); }
  // Asking also empties the list: a second call reports only what played after the first, and a
  // call with its result dropped serves as a reset.
  bool warned() {
    for (const std::string& s : engine.audio().takePlayed())
      if (s == "audioWarning") return true;
    return false;
  }
};

}  // namespace

// Hello is only the state the dragon starts with. Its clip goes on when setDragonState is called,
// and nothing has called it here, even though one frame has run.
TEST_F(DragonFixture, startsSayingHelloWithoutPlayingAnything) {
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_HELLO);
  EXPECT_EQ(body(), "none");
  EXPECT_EQ(gestureNow(), "none");
}

// Every state that ends in idle, from a seated dragon (stillSit on the body track) whose
// counter stands at 37.
TEST_F(DragonFixture, everyGestureSettlesInIdleWithItsTracksAndCounter) {
  // What becomes of the stillSit loop: it stays, it gives way to idle within the call, or the
  // track empties and idle starts about half a second later.
  enum Body { Unchanged, IdleNow, IdleAfterHalfASecond };
  struct Case {
    STATE_ANI_DRAGON state;
    std::vector<std::string> gestures;  // one of these plays on track 1
    Body body;
    bool resetsCounter;
    bool warns;
  };
  const Case cases[] = {
      {DRAGON_ANI_GREET, {"cool"}, Unchanged, true, false},
      {DRA_ANI_HELLO, {"sayHello"}, IdleNow, true, false},
      {DRA_ANI_STAND, {"standUp"}, IdleAfterHalfASecond, true, false},
      {DRA_ANI_HAPPY, {"greeting"}, IdleAfterHalfASecond, true, false},
      {DRA_ANI_SKET, {"sket", "sket2"}, Unchanged, false, false},
      {DRA_ANI_IDLE, {"none"}, IdleNow, false, false},
      {DRA_ANI_SMILE, {"smile"}, Unchanged, false, false},
      {DRA_ANI_BLINK, {"blink"}, Unchanged, false, false},
      {DRA_ANI_FIRE, {"fire"}, IdleAfterHalfASecond, true, false},
      {DRA_ANI_10MOVE, {"move10"}, IdleNow, true, true},
      {DRA_ANI_5MOVE, {"move5"}, IdleNow, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // All cases share one dragon, so each pass seats it again. The wait outlasts the half-second
    // sitDown.
    dragon->setDragonState(DRA_ANI_SIT);
    seconds(0.6f);
    ASSERT_EQ(body(), "stillSit");
    // Set after the wait, because a seated dragon goes on counting. Any value but 0 would do to
    // tell a reset from a kept count.
    dragon->counter = 37;
    warned();

    dragon->setDragonState(c.state);
    // No frame has run since the call, so the fall back to idle happens inside setDragonState, and
    // the count is still exact.
    EXPECT_EQ(dragon->currentDragonState, DRA_ANI_IDLE);
    EXPECT_EQ(dragon->counter, c.resetsCounter ? 0 : 37);
    EXPECT_EQ(warned(), c.warns);
    std::string gesture = gestureNow();
    EXPECT_NE(std::find(c.gestures.begin(), c.gestures.end(), gesture), c.gestures.end()) << gesture;
    switch (c.body) {
      case Unchanged: EXPECT_EQ(body(), "stillSit"); break;
      case IdleNow: EXPECT_EQ(body(), "idle"); break;
      case IdleAfterHalfASecond:
        EXPECT_EQ(body(), "none");
        // The two waits close in on the half second from both sides: still empty after 27 frames,
        // idle after 33.
        seconds(0.45f);
        EXPECT_EQ(body(), "none");
        seconds(0.1f);
        EXPECT_EQ(body(), "idle");
        // standUp is over by now, at 0.5 s, yet it is still reported: a finished clip stays
        // current on its track until something replaces or clears it.
        EXPECT_EQ(gestureNow(), gesture) << "the gesture plays on over the body";
        break;
    }
  }
}

TEST_F(DragonFixture, aStateOutsideTheListOnlyStopsTheGesture) {
  dragon->setDragonState(DRA_ANI_IDLE);
  // Puts a clip on track 1, so that there is a gesture for the unknown state to stop.
  dragon->setDragonState(DRA_ANI_SMILE);
  dragon->counter = 5;
  dragon->setDragonState(static_cast<STATE_ANI_DRAGON>(12));
  EXPECT_EQ(static_cast<int>(dragon->currentDragonState), 12);
  EXPECT_EQ(dragon->counter, 5);
  EXPECT_EQ(gestureNow(), "none");
  EXPECT_EQ(body(), "idle");
  // Counting on from 5, this many steps would pass both 100 and 200, where an idle dragon may
  // fidget.
  physicsSteps(200);
  EXPECT_EQ(gestureNow(), "none") << "no idle rule outside the idle state";
}

TEST_F(DragonFixture, greetsAFreedDragonThreeTimesWithoutRestartingTheBodyLoop) {
  int cools = 0, idleCycles = 0;
  skeleton->onComplete([&](int track, const std::string& name) {
    if (track == 1 && name == "cool") ++cools;
    if (track == 0 && name == "idle") ++idleCycles;
  });
  dragon->setDragonState(DRA_ANI_IDLE);
  seconds(0.5f);
  dragon->setDragonState(DRAGON_ANI_GREET);
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_IDLE);
  seconds(0.25f);
  EXPECT_EQ(cools, 1) << "the first cool is over before the second starts 0.3 s on";
  // The cools start at 0, 0.3 and 0.6 s, so by 0.55 s the second has ended, at 0.5 s. The idle
  // loop is then 0.5 + 0.55 = 1.05 s old and has completed once; had the greeting restarted it, it
  // would have completed no cycle yet.
  seconds(0.3f);
  EXPECT_EQ(cools, 2);
  EXPECT_EQ(idleCycles, 1) << "the idle loop begun before the greeting kept its time";
  // Long enough for a fourth cool to show up if there were one.
  seconds(1);
  EXPECT_EQ(cools, 3);
  EXPECT_EQ(body(), "idle");
}

TEST_F(DragonFixture, warnsOnceForEachWarningState) {
  dragon->setDragonState(DRA_ANI_10MOVE);
  EXPECT_TRUE(warned());
  dragon->setDragonState(DRA_ANI_FIRE);
  EXPECT_FALSE(warned());
  dragon->setDragonState(DRA_ANI_5MOVE);
  // Takes the list itself, since warned() tells only whether the warning played and not how often.
  std::vector<std::string> played = engine.audio().takePlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), "audioWarning"), 1);
}

// The idle rule runs on every hundredth step, drawing 0..3 from the run's generator:
// 1 scratches (sket or sket2 at even odds), 2 blinks, 3 smiles, 0 does nothing.
TEST_F(DragonFixture, fidgetsEveryHundredStepsThreeTimesInFour) {
  const uint32_t seed = 7;
  engine.random().seed(seed);
  // A twin of the engine's generator, from the same seed, foretells each draw. Anything else that
  // draws from the engine's generator during this test puts the two out of step.
  Random expected(seed);
  dragon->setDragonState(DRA_ANI_IDLE);
  dragon->counter = 0;
  std::vector<int> draws;
  // Nine marks end at step 900, short of the thousandth, where the dragon would sit down.
  for (int mark = 1; mark <= 9; ++mark) {
    physicsSteps(99);
    // The last fidget stays on the track after it ends, so without this a mark that draws 0 would
    // seem to repeat it.
    skeleton->clearTrack(1);
    ASSERT_EQ(dragon->counter, mark * 100 - 1);
    physicsSteps(1);
    int r = expected.range(0, 4);
    draws.push_back(r);
    // The second draw is made only after a 1, as the dragon does it; drawing it every time would
    // shift all later outcomes.
    std::string want = r == 1 ? (expected.range(0, 2) == 0 ? "sket" : "sket2") : r == 2 ? "blink" : r == 3 ? "smile" : "none";
    EXPECT_EQ(gestureNow(), want) << "at step " << mark * 100;
    EXPECT_EQ(dragon->currentDragonState, DRA_ANI_IDLE);
    EXPECT_EQ(body(), "idle");
    EXPECT_EQ(dragon->counter, mark * 100) << "fidgets do not reset the count";
  }
  // Guards the test itself: nine draws must include all four outcomes, so a new seed may fail here
  // with nothing wrong in the dragon.
  for (int r = 0; r < 4; ++r)
    EXPECT_NE(std::find(draws.begin(), draws.end(), r), draws.end()) << "the seed shows outcome " << r;
}

TEST_F(DragonFixture, noFidgetBetweenTheHundreds) {
  dragon->setDragonState(DRA_ANI_IDLE);
  dragon->counter = 0;
  physicsSteps(101);
  // Drops whatever step 100 may have started. The next 98 steps end at 199, one short of the next
  // mark.
  skeleton->clearTrack(1);
  physicsSteps(98);
  EXPECT_EQ(gestureNow(), "none");
}

TEST_F(DragonFixture, sitsDownAfterAThousandIdleStepsUntilTheNextTouch) {
  // Firing sets the count to 0, so the thousand steps are counted from here.
  dragon->setDragonState(DRA_ANI_FIRE);
  physicsSteps(999);
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_IDLE);
  physicsSteps(1);
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_SIT);
  EXPECT_EQ(dragon->counter, 0);
  EXPECT_EQ(body(), "sitDown");
  EXPECT_EQ(gestureNow(), "none");
  seconds(0.55f);
  EXPECT_EQ(body(), "stillSit");

  // Seated, the count goes on but neither a fidget nor another sit-down happens.
  physicsSteps(2500);
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_SIT);
  EXPECT_GE(dragon->counter, 2500);
  EXPECT_EQ(gestureNow(), "none");
  EXPECT_EQ(body(), "stillSit");

  engine.input().press({400, 900});
  frames(1);
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_IDLE);
  EXPECT_EQ(gestureNow(), "standUp");
  EXPECT_EQ(dragon->counter, 0);
  engine.input().release({400, 900});
  seconds(0.6f);
  EXPECT_EQ(body(), "idle");

  // Standing up restarted the count: the next sit-down is a thousand steps away.
  physicsSteps(900);
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_IDLE);
  // The 0.6 s of standing up has already added steps, so the rest is worked out from the count
  // itself.
  physicsSteps(1000 - dragon->counter);
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_SIT);
}

// One touch is held from standing into sitting: its press was spent on a dragon that ignored it,
// and neither holding nor releasing it counts as a new one.
TEST_F(DragonFixture, onlyANewTouchWakesASeatedDragon) {
  dragon->setDragonState(DRA_ANI_IDLE);
  dragon->counter = 40;
  engine.input().press({100, 100});
  frames(1);
  EXPECT_EQ(gestureNow(), "none") << "a standing dragon ignores touches";
  EXPECT_GE(dragon->counter, 40);

  dragon->setDragonState(DRA_ANI_SIT);
  frames(10);
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_SIT) << "a held touch is not a new one";
  engine.input().release({100, 100});
  frames(10);
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_SIT) << "nor is a release";
}

TEST(DragonWithoutSkeleton, keepsItsStateAndCount) {
  Engine engine = makeEngine();
  auto* dragon = engine.createObject("Mascot")->addComponent<Dragon>();
  // Runs through the enum from its first state here to its last, with no clips, skeleton or sound
  // manager set up. The last one, the five-move warning, leaves the dragon idle with its count at
  // 0.
  for (int s = DRAGON_ANI_GREET; s <= DRA_ANI_5MOVE; ++s) dragon->setDragonState(static_cast<STATE_ANI_DRAGON>(s));
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_IDLE);
  EXPECT_EQ(dragon->counter, 0);
  dragon->setDragonState(DRA_ANI_SIT);
  engine.input().press({10, 10});
  engine.frame(1.0f / 60);
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_IDLE);
}

// The mascot as the level builds it.
TEST(MascotContent, givesEachStateItsOwnClipAndLetsTheBodyShowThroughAfterAGesture) {
  Engine engine = makeEngine();
  auto* gc = engine.createObject("GameController")->addComponent<GameController>();
  GameObject* o = content::buildMascot(engine, *gc);
  auto* dragon = o->getComponent<Dragon>();
  ASSERT_NE(dragon, nullptr);
  EXPECT_LT(o->transform.localPosition.x, layout::kGunPosition.x - 2) << "left of the gun";

  // A pointer to member lets one loop check every clip; gesture marks those played over the body
  // on track 1.
  struct Field {
    AnimationRef Dragon::*clip;
    const char* name;
    bool gesture;
  };
  const Field fields[] = {
      {&Dragon::sayHello, "sayHello", true}, {&Dragon::sitDown, "sitDown", false},
      {&Dragon::standUp, "standUp", true},   {&Dragon::stillSit, "stillSit", false},
      {&Dragon::greeting, "greeting", true}, {&Dragon::sket, "sket", true},
      {&Dragon::sket2, "sket2", true},       {&Dragon::idle, "idle", false},
      {&Dragon::smile, "smile", true},       {&Dragon::blink, "blink", true},
      {&Dragon::fire, "fire", true},         {&Dragon::cool, "cool", true},
      {&Dragon::move10, "move10", true},     {&Dragon::move5, "move5", true},
  };
  for (const Field& f : fields) {
    const AnimationRef& a = dragon->*f.clip;
    ASSERT_TRUE(a) << f.name;
    EXPECT_EQ(a->name(), f.name);
    // A finished gesture stays on track 1, so its last pose has to leave the body as it is: no
    // frame of its own, no turn, and a scale whose x and y multiply to 1.
    Pose end = a->sample(a->duration());
    if (f.gesture) {
      EXPECT_EQ(end.frame, -1) << f.name << " ends showing the body loop";
      EXPECT_NEAR(end.scale.x * end.scale.y, 1, 1e-5) << f.name;
      EXPECT_NEAR(end.rotation, 0, 1e-5) << f.name;
    }
  }
  EXPECT_LE(dragon->cool->duration(), 0.3f) << "each of the three greetings shows in full";
  // A loop has to end on the frame and height it began with, or the body would jump each time it
  // wraps.
  for (const AnimationRef& loop : {dragon->idle, dragon->stillSit}) {
    Pose a = loop->sample(0), b = loop->sample(loop->duration());
    EXPECT_EQ(a.frame, b.frame) << loop->name();
    EXPECT_NEAR(a.scale.y, b.scale.y, 1e-5) << loop->name();
  }

  auto* skeleton = o->getComponent<SkeletonAnimation>();
  // No frame has run, so buildMascot itself has put both clips on.
  EXPECT_EQ(nameOf(skeleton->current(0)), "idle") << "the scene starts the greeting";
  EXPECT_EQ(nameOf(skeleton->current(1)), "sayHello");
  EXPECT_EQ(dragon->currentDragonState, DRA_ANI_HELLO);
}

TEST(MascotContent, drawsEveryPoseDifferently) {
  std::vector<uint64_t> hashes;
  for (const Image& img : content::mascotDrawings()) hashes.push_back(img.contentHash());
  // Sorting brings equal hashes side by side, so a single pass over neighbours finds any two
  // drawings that are the same.
  std::sort(hashes.begin(), hashes.end());
  EXPECT_EQ(std::adjacent_find(hashes.begin(), hashes.end()), hashes.end());
}
