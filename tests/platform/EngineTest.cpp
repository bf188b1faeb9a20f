/*
 * Pins the engine rules that components rely on: callback order, deferred destruction and scene
 * loading, handles that turn empty, sequences, delayed calls, templates, transforms, object search
 * and seeded random draws. Many tests have components write to one log, step frames of 1/60 s and
 * compare the log with the expected order. Recorder and Hider reach the log through a global that
 * the fixture sets, while Runner needs its own pointer set before it writes anything. Destroying
 * an object or loading a scene takes effect at the end of a frame, so a step comes before the
 * result is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"

using namespace bh;

namespace {

// Null until an EngineFixture is built, and note() does not check it, so components that call
// note() belong only in tests using that fixture.
std::vector<std::string>* gLog = nullptr;
void note(const std::string& s) { gLog->push_back(s); }

// Writes one log line per callback, prefixed with its tag. Tag and order come through the
// constructor because awake can run inside addComponent, before the caller could set a field.
struct Recorder : Component {
  std::string tagName;
  int order = 0;
  explicit Recorder(std::string n = "r", int o = 0) : tagName(std::move(n)), order(o) {}
  int executionOrder() const override { return order; }
  void awake() override { note(tagName + ".awake"); }
  void onEnable() override { note(tagName + ".enable"); }
  void start() override { note(tagName + ".start"); }
  void update() override { note(tagName + ".update"); }
  void lateUpdate() override { note(tagName + ".late"); }
  void onDisable() override { note(tagName + ".disable"); }
  void onDestroy() override { note(tagName + ".destroy"); }
};

// The log is declared before the engine and so outlives it, which keeps it valid for callbacks
// that run while the engine is torn down.
struct EngineFixture : ::testing::Test {
  std::vector<std::string> log;
  Engine engine = makeEngine();
  EngineFixture() { gLog = &log; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60.0f);
  }
};

}  // namespace

TEST_F(EngineFixture, componentLifecycleRunsInFrameOrder) {
  GameObject* o = engine.createObject("a");
  o->addComponent<Recorder>("a");
  // On an active object awake and enable run inside addComponent; start waits for the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
  log.clear();
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.update", "a.late"}));
  log.clear();
  engine.destroy(o);
  EXPECT_TRUE(Ref<GameObject>(o)) << "destroy is deferred to the end of the frame";
  step();
  // The object still gets the update and late update of the frame in which it goes; disable and
  // destroy follow them.
  EXPECT_EQ(log, (std::vector<std::string>{"a.update", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(EngineFixture, executionOrderThenCreationOrder) {
  // Created before the object with order -5, so creation order alone would put it first. It shares
  // order 10 with the third object, where creation order decides.
  engine.createObject("late")->addComponent<Recorder>("second", 10);
  engine.createObject("b")->addComponent<Recorder>("first", -5);
  engine.createObject("c")->addComponent<Recorder>("third", 10);
  step();
  // Drops the awake, enable and start lines of the first frame, leaving a plain frame to compare.
  log.clear();
  step();
  // Late updates form a second pass: none runs until every update is done.
  EXPECT_EQ(log, (std::vector<std::string>{"first.update", "second.update", "third.update",
                                           "first.late", "second.late", "third.late"}));
}

TEST_F(EngineFixture, destroyedObjectsTestAbsentWithTheirChildren) {
  GameObject* parent = engine.createObject("p");
  GameObject* child = engine.createObject("c", parent);
  Ref<Recorder> rec = child->addComponent<Recorder>("c");
  Ref<GameObject> pr = parent, cr = child;
  // Only the parent is destroyed by name; the child and its component must go with it.
  engine.destroy(parent);
  step();
  EXPECT_FALSE(pr);
  EXPECT_FALSE(cr);
  EXPECT_FALSE(rec);
  EXPECT_EQ(rec.get(), nullptr);
}


// Liveness records are reused: one held by a handle must not come back to a new object.
TEST_F(EngineFixture, handlesToDestroyedObjectsStayAbsentWhileNewObjectsAreMade) {
  GameObject* gone = engine.createObject("gone");
  Ref<Recorder> rec = gone->addComponent<Recorder>("g");
  // A handle converted to the base class must follow the same object's life as the one it came
  // from.
  Ref<Component> asBase = rec;
  Ref<GameObject> held = gone;
  {
    // When this copy leaves its scope it gives up its hold on the record, and that must not free
    // the record while the outer handles still use it.
    Ref<GameObject> copy = held;
    engine.destroy(gone);
    step();
    EXPECT_FALSE(copy);
  }
  std::vector<Ref<GameObject>> fresh;
  // Many new objects, each with a handle, push the engine to reuse records. If the old one were
  // handed out again, the handles to the destroyed object would test present.
  for (int i = 0; i < 1500; ++i) fresh.push_back(engine.createObject("n"));
  EXPECT_FALSE(held);
  EXPECT_FALSE(rec);
  EXPECT_FALSE(asBase);
  for (auto& r : fresh) ASSERT_TRUE(r);
  for (auto& r : fresh) engine.destroy(r.get());
  step();
  for (auto& r : fresh) ASSERT_FALSE(r);
}
TEST_F(EngineFixture, inactiveObjectsAwakeWhenFirstActivated) {
  GameObject* o = engine.createObject("o");
  o->setActive(false);
  // Awake does not run here, as the object is inactive; it is put off until the first activation.
  o->addComponent<Recorder>("o");
  EXPECT_TRUE(log.empty());
  step();
  EXPECT_TRUE(log.empty());
  // Activation runs awake and enable at once, with no frame in between.
  o->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"o.awake", "o.enable"}));
}

// A component hidden by another's start in the same frame, before its own start ran,
// starts once it is shown again.
struct Hider : Component {
  Ref<GameObject> target;
  // Start runs in the frame, after the test has set the target, so the field need not be set
  // before addComponent returns.
  void start() override {
    note("hider.start");
    if (target) target->setActive(false);
  }
};

TEST_F(EngineFixture, componentHiddenBeforeItsStartStartsWhenShownAgain) {
  GameObject* hider = engine.createObject("hider");
  GameObject* hidden = engine.createObject("hidden");
  hider->addComponent<Hider>()->target = hidden;
  hidden->addComponent<Recorder>("hidden");
  // The hider was created first, so its start comes first and hides the other object while that
  // one's start is still due.
  step();
  hidden->setActive(true);
  step();
  // Exactly one: the start is neither lost by the hiding nor run twice.
  EXPECT_EQ(std::count(log.begin(), log.end(), "hidden.start"), 1);
}

TEST(Transform, childFollowsParentPositionRotationAndScale) {
  Engine engine = makeEngine();
  GameObject* p = engine.createObject("p");
  GameObject* c = engine.createObject("c", p);
  p->transform.localPosition = {1, 2, 0};
  p->transform.localRotation = 90;
  c->transform.localPosition = {1, 0, 0};
  // The parent's 90 degree turn takes the child's (1, 0) to (0, 1); adding the parent's (1, 2)
  // gives (1, 3).
  Vec3 w = c->transform.position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 3, 1e-5);
  // Takes a world position and works out the local one, here (-2, 1) under the turned parent.
  c->transform.setPosition({0, 0, 0});
  EXPECT_NEAR(c->transform.position().x, 0, 1e-5);
  EXPECT_NEAR(c->transform.position().y, 0, 1e-5);
  // Leaving the parent keeps the world position, so the local x changes from -2 to 0.
  c->transform.setParent(nullptr);
  EXPECT_NEAR(c->transform.localPosition.x, 0, 1e-5);
}

namespace {
// A component whose sequences log each stage they reach. The out pointer has no check, so it must
// be set before a sequence starts or ping is called.
struct Runner : Component {
  std::vector<std::string>* out = nullptr;
  Sequence counting(float wait) {
    out->push_back("begin");
    co_await waitSeconds(wait);
    out->push_back("after-wait");
    co_await nextFrame();
    out->push_back("next-frame");
    co_await endOfFrame();
    out->push_back("end-of-frame");
  }
  Sequence child() {
    co_await nextFrame();
    out->push_back("child-done");
  }
  // Goes on only when the awaited child has run to its end.
  Sequence parent() {
    co_await child();
    out->push_back("parent-resumed");
  }
  // The lambda reads out when it is called, not when it is registered, so a test may set the
  // pointer after awake has run.
  void awake() override { registerMethod("ping", [this] { out->push_back("ping"); }); }
};
}  // namespace

TEST_F(EngineFixture, sequenceRunsAtOnceUpToItsFirstWait) {
  GameObject* o = engine.createObject("o");
  auto* r = o->addComponent<Runner>();
  r->out = &log;
  r->startSequence(r->counting(0.05f));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  step(2);  // 0.033 s
  EXPECT_EQ(log.size(), 1u);
  step(1);  // 0.05 s reached
  EXPECT_EQ(log.back(), "after-wait");
  // The fourth frame logs two lines: the next-frame wait ends in it, and the end-of-frame wait
  // that follows ends in that same frame.
  step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "after-wait", "next-frame", "end-of-frame"}));
}

TEST_F(EngineFixture, sequencesStopWithTheirOwner) {
  // Three ways to end a sequence: destroying its object, deactivating it, and stopping the
  // component's sequences directly.
  for (int mode = 0; mode < 3; ++mode) {
    log.clear();
    GameObject* o = engine.createObject("o");
    auto* r = o->addComponent<Runner>();
    r->out = &log;
    r->startSequence(r->counting(0.05f));
    if (mode == 0) engine.destroy(o);
    if (mode == 1) o->setActive(false);
    if (mode == 2) r->stopAllSequences();
    // Five frames are about 0.083 s, past the 0.05 s wait, so a sequence still alive would have
    // logged more than its beginning.
    step(5);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << "mode " << mode;
  }
}

TEST_F(EngineFixture, awaitingASequenceWaitsForItsEnd) {
  auto* r = engine.createObject("o")->addComponent<Runner>();
  r->out = &log;
  r->startSequence(r->parent());
  // The parent starts at once, but so does the child, which waits for a frame before it logs
  // anything.
  EXPECT_TRUE(log.empty());
  step();
  // The parent resumes in the same frame in which the child ends, without a frame lost between
  // them.
  EXPECT_EQ(log, (std::vector<std::string>{"child-done", "parent-resumed"}));
}

TEST_F(EngineFixture, delayedCallsRunOnTimeAndAreDroppedWithTheirObject) {
  GameObject* a = engine.createObject("a");
  auto* ra = a->addComponent<Runner>();
  ra->out = &log;
  GameObject* b = engine.createObject("b");
  auto* rb = b->addComponent<Runner>();
  rb->out = &log;
  ra->invoke("ping", 0.1f);
  rb->invoke("ping", 0.1f);
  EXPECT_TRUE(ra->isInvoking("ping"));
  engine.destroy(b);
  // Five frames are about 0.083 s, short of the 0.1 s delay; the sixth reaches it. The destroyed
  // object's call was due at the same moment, so the single ping shows that it was dropped.
  step(5);
  EXPECT_TRUE(log.empty());
  step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"ping"}));
}

namespace {
// Records the value present when awake ran. The -1 start tells a component that never awoke from
// one that awoke with the default 0.
struct Built : Component {
  int value = 0;
  int seenInAwake = -1;
  void awake() override { seenInAwake = value; }
};
}  // namespace

TEST_F(EngineFixture, templatesBuildFreshCopiesAwokenAfterTheirFieldsAreSet) {
  ObjectTemplate t("thing", [](Engine& e) {
    GameObject* o = e.createObject("thing");
    // The value is set after addComponent returns, yet awake must see it: while a template is
    // being built, awake is held back, unlike in a direct addComponent.
    o->addComponent<Built>()->value = 7;
    e.createObject("part", o);
    return o;
  });
  GameObject* parent = engine.createObject("parent");
  parent->transform.localPosition = {10, 0, 0};
  // The position is in world space even with a parent: under a parent at x = 10 the object still
  // ends up at x = 1.
  Ref<Built> a = engine.instantiate<Built>(t, {1, 2, 0}, 0, parent);
  Ref<Built> b = engine.instantiate<Built>(t, {3, 4, 0});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->seenInAwake, 7);
  EXPECT_NEAR(a->transform().position().x, 1, 1e-5);
  EXPECT_EQ(a->transform().parent(), parent);
  // The part that the builder attached is the only child.
  EXPECT_EQ(a->transform().children().size(), 1u);
}

TEST_F(EngineFixture, sceneLoadKeepsOnlyObjectsMarkedToSurvive) {
  int builds = 0;
  engine.registerScene(2, [&](Engine& e) {
    ++builds;
    e.createObject("level");
  });
  GameObject* keep = engine.createObject("keeper");
  // Only this object is marked; the unmarked one is gone after the load.
  keep->keepAcrossScenes();
  Ref<GameObject> other = engine.createObject("other");
  engine.loadScene(2);
  EXPECT_EQ(builds, 0) << "loading waits for the end of the frame";
  step();
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(engine.sceneIndex(), 2);
  EXPECT_FALSE(other);
  EXPECT_NE(engine.find("keeper"), nullptr);
  EXPECT_NE(engine.find("level"), nullptr);
}

TEST(Random, rangesFollowTheirEndRules) {
  Random r(42);
  bool sawHi = false;
  for (int i = 0; i < 20000; ++i) {
    // The whole-number range leaves out its upper end, while the float range may return it.
    int v = r.range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    float f = r.range(0.0f, 1.0f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
  Random tiny(7);
  // With the upper end left out, 60 is the only value this range can give.
  for (int i = 0; i < 200000 && !sawHi; ++i) sawHi = tiny.range(60, 61) == 60;
  EXPECT_TRUE(sawHi);
  // An empty range returns its lower end.
  EXPECT_EQ(r.range(5, 5), 5);
}

// Pinned so that a change of standard library or compiler cannot move a seed's game.
TEST(Random, knownSeedDrawsTheSameNumbersEverywhere) {
  // All three lists are drawn in turn from this one generator, so an extra or missing draw shifts
  // every number after it.
  Random r(2026);
  const int colours[] = {1, 3, 2, 4, 4, 4, 0, 3, 2, 0};
  for (int want : colours) EXPECT_EQ(r.range(0, 5), want);
  const int pair[] = {-2, -2, -3, -2, -2, -3};
  for (int want : pair) EXPECT_EQ(r.range(-3, -1), want);
  const float spreads[] = {2.06010771f, 0.984194517f, 0.0336527824f, 2.17424107f};
  // Compared exactly, without a tolerance: even a rounding difference counts as a change.
  for (float want : spreads) EXPECT_EQ(r.range(-2.5f, 2.5f), want);
}

TEST(Random, sameSeedSameSequence) {
  Random a(9), b(9);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

namespace {
struct Marker final : Component {
  int n = 0;
};
struct Plain : Component {};
}  // namespace

// A final class is found by its key alone: the search must still see objects moved in
// storage by a destroy, skip inactive and destroyed ones, and keep storage order.
TEST_F(EngineFixture, searchesForAFinalClassFollowStorageAsObjectsComeAndGo) {
  // The index matches the creation number, and the odd ones get a Marker holding it. Entries 0 and
  // 1 must not be used once the step below has destroyed them.
  std::vector<GameObject*> objects;
  for (int i = 0; i < 6; ++i) {
    GameObject* o = engine.createObject("o" + std::to_string(i));
    o->addComponent<Plain>();
    if (i % 2 == 1) o->addComponent<Marker>()->n = i;
    objects.push_back(o);
  }
  auto found = [&] {
    std::vector<int> ns;
    for (Marker* m : engine.findObjectsOfType<Marker>()) ns.push_back(m->n);
    return ns;
  };
  EXPECT_EQ(found(), (std::vector<int>{1, 3, 5}));
  engine.destroy(objects[0]);
  engine.destroy(objects[1]);
  EXPECT_EQ(found(), (std::vector<int>{3, 5})) << "an object being destroyed is not found";
  step();
  // The last objects took the destroyed ones' places in storage, their Markers with them.
  EXPECT_EQ(found(), (std::vector<int>{5, 3}));
  // Storage now runs 5, 4, 2, 3: object 5 filled the place of 0, then 4 that of 1. So the Marker
  // added last is found in the middle, by its object's place and not by its age.
  objects[4]->addComponent<Marker>()->n = 4;
  EXPECT_EQ(found(), (std::vector<int>{5, 4, 3}));
  GameObject* parent = engine.createObject("parent");
  objects[3]->transform.setParent(parent);
  parent->setActive(false);
  EXPECT_EQ(found(), (std::vector<int>{5, 4})) << "an object under an inactive parent is not found";
  // Objects 5, 4 and 2 remain; object 3 has a Plain too but sits under the inactive parent.
  EXPECT_EQ(engine.findObjectsOfType<Plain>().size(), 3u);
}

TEST(Transform, childrenKeepTheirOrderWhenOneLeaves) {
  Engine engine = makeEngine();
  GameObject* p = engine.createObject("p");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(engine.createObject("c" + std::to_string(i), p));
  kids[1]->transform.setParent(nullptr);
  // One child leaves by changing parent and one by being destroyed, which takes effect in the
  // frame below.
  engine.destroy(kids[2]);
  engine.frame(1.0f / 60.0f);
  // The list closes its gaps in order, whereas object storage fills them from its end.
  EXPECT_EQ(p->transform.children(), (std::vector<GameObject*>{kids[0], kids[3]}));
}
