#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "helpers/ScratchFolder.h"
#include "helpers/SimRun.h"
#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/LayerCache.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

using namespace bh;

namespace {

// Members are initialised in the order written: both references reach into the engine's backend,
// so the engine has to stay first. The cast throws std::bad_cast if makeEngine() supplies another
// kind of backend. Layer planning is switched on at the end of the constructor, before a test runs
// its first frame.
struct LayerFixture : ::testing::Test {
  Engine engine = makeEngine();
  NullRenderBackend& null = dynamic_cast<NullRenderBackend&>(engine.renderer().backend());
  const LayerCache& layers = null.layers();
  Sprite sprite;
  LayerFixture() {
    GameObject* cam = engine.createObject("camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->orthographicSize = 10;
    sprite = engine.renderer().makeSprite(Image(8, 8), {2, 2});
    null.planLayers(true);
  }
  // Every ball is 2 × 2 world units, so two of them overlap when their centres are less than 2
  // apart on both axes. The tests pick their positions by this.
  SpriteRenderer* ballAt(const char* name, Vec2 at) {
    GameObject* o = engine.createObject(name);
    o->transform.localPosition = {at.x, at.y, 0};
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = sprite;
    return r;
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
  }
  // One frame more than the cache's own threshold, so the tests follow if the constant is changed.
  void settle() { step(static_cast<int>(LayerCache::kSettleFrames) + 1); }
  // Moves the given sprites up by 0.05 before each frame, so 20 frames carry one a whole unit.
  // Sprites left out of the list stand still through the same frames and can settle meanwhile.
  void nudge(std::initializer_list<SpriteRenderer*> movers, int frames) {
    for (int i = 0; i < frames; ++i) {
      for (SpriteRenderer* r : movers) r->transform().localPosition.y += 0.05f;
      step();
    }
  }
  // The position is looked up anew for each question, as it shifts whenever a drawing is added,
  // removed or reordered. ADD_FAILURE is used because ASSERT macros cannot return a value; the
  // test goes on with item 0 but is already marked as failed.
  size_t indexOf(const SpriteRenderer* r) {
    const DrawList& list = engine.renderer().lastDrawList();
    for (size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].source == r->id()) return i;
    ADD_FAILURE() << "not drawn";
    return 0;
  }
  bool inLayer(const SpriteRenderer* r) { return layers.inLayer(indexOf(r)); }
  // Any overlap with a damage rectangle counts, so a drawing that merely lies beside a moving one
  // would be reported too. Tests that expect false therefore keep their sprites well apart.
  bool damaged(const SpriteRenderer* r) {
    const Rect& box = layers.bounds(indexOf(r));
    for (const Rect& d : layers.damage())
      if (d.overlaps(box)) return true;
    return false;
  }
};

}  // namespace

// There is no idler here, so the present count can stand still while the backend's frame count
// goes on rising.
TEST_F(LayerFixture, aStillSceneIsShownOnceAndThenNotRedrawnWhileFramesRun) {
  ballAt("a", {0, 0});
  ballAt("b", {5, 0});
  settle();
  uint64_t presents = layers.presents(), rebuilds = layers.rebuilds();
  int frames = null.framesDrawn();
  step(30);
  EXPECT_EQ(null.framesDrawn(), frames + 30) << "the game still runs every frame";
  EXPECT_EQ(layers.presents(), presents) << "nothing moved: nothing new to show";
  EXPECT_EQ(layers.rebuilds(), rebuilds);
}

TEST_F(LayerFixture, aMovingDrawingLeavesTheLayerOnceAndRejoinsItWhenItSettles) {
  // Something idles all along, as the mascot does, so every frame is shown.
  SpriteRenderer* idler = ballAt("idler", {-6, 6});
  SpriteRenderer* mover = ballAt("mover", {0, 0});
  SpriteRenderer* still = ballAt("still", {5, 0});
  nudge({idler}, static_cast<int>(LayerCache::kSettleFrames) + 1);
  ASSERT_TRUE(inLayer(mover));
  ASSERT_TRUE(inLayer(still));
  // Counts are taken after the first settling, which rebuilds the layer itself, so that only the
  // mover's changes are measured.
  uint64_t presents = layers.presents(), rebuilds = layers.rebuilds();

  // The mover climbs from y 0 to 1 and stays 3 units clear of the still ball, whose left edge is
  // at x 4. Damage there could not come from overlap.
  nudge({idler, mover}, 20);
  EXPECT_EQ(layers.presents(), presents + 20);
  EXPECT_EQ(layers.rebuilds(), rebuilds + 1) << "the layer lost the mover once, not every frame";
  EXPECT_FALSE(inLayer(mover));
  EXPECT_TRUE(inLayer(still));
  EXPECT_TRUE(damaged(mover));
  EXPECT_FALSE(damaged(still)) << "only where something changed is drawn again";

  // The idler alone moves now, which keeps frames being shown while the mover stands still long
  // enough to rejoin. The damage read below is that of the last of these frames.
  nudge({idler}, static_cast<int>(LayerCache::kSettleFrames) + 1);
  EXPECT_EQ(layers.rebuilds(), rebuilds + 2) << "settled, it joins the layer again";
  EXPECT_TRUE(inLayer(mover));
  EXPECT_FALSE(damaged(mover));
}

// A text that only changes its look (outline, font, box) is a new drawing too.
TEST_F(LayerFixture, aTextThatChangesOnlyItsLookIsShownAgain) {
  GameObject* o = engine.createObject("label");
  auto* text = o->addComponent<TextRenderer>();
  text->text = "42";
  settle();
  // Nothing else moves in this scene, so each present counted from here on belongs to one change
  // of the label.
  uint64_t presents = layers.presents();
  text->look = TextLook{.outline = 3};
  step();
  EXPECT_EQ(layers.presents(), presents + 1) << "the outline changed";
  text->maxWidth = 0.5f;
  step();
  EXPECT_EQ(layers.presents(), presents + 2) << "its widest width changed";
}

// The four balls stand in separate corners, about 10 units apart, so a rebuilt rectangle that
// touches one of them cannot reach another unless too much was redrawn.
TEST_F(LayerFixture, aDrawingThatJoinsOrLeavesTheLayerRedrawsItOnlyWhereItLies) {
  // Something idles all along, as the mascot does, so every frame is shown.
  SpriteRenderer* idler = ballAt("idler", {-5, 5});
  SpriteRenderer* a = ballAt("a", {-5, -5});
  SpriteRenderer* b = ballAt("b", {5, 5});
  nudge({idler}, static_cast<int>(LayerCache::kSettleFrames) + 1);
  ASSERT_TRUE(inLayer(a));
  // These are copies, taken while the draw list still holds just the first three balls. Their
  // positions in the list may change later, but the boxes of balls that stand still do not.
  Rect aBox = layers.bounds(indexOf(a)), bBox = layers.bounds(indexOf(b));
  auto redrawn = [&](const Rect& box) {
    return std::any_of(layers.rebuilt().begin(), layers.rebuilt().end(), [&](const Rect& r) { return r.overlaps(box); });
  };
  uint64_t rebuilds = layers.rebuilds();
  SpriteRenderer* placed = ballAt("placed", {5, -5});
  // Runs one frame at a time and stops at the first rebuild, so that the rectangles read next
  // describe that very frame. The bound ends the loop if no rebuild comes, and the assertion after
  // it then fails.
  for (int i = 0; i < static_cast<int>(LayerCache::kSettleFrames) + 1 && layers.rebuilds() == rebuilds; ++i)
    nudge({idler}, 1);
  ASSERT_EQ(layers.rebuilds(), rebuilds + 1) << "the new drawing settled into the layer";
  // Kept for the second half of the test: once the ball is destroyed it has no place in the draw
  // list and its bounds can no longer be asked for.
  Rect placedBox = layers.bounds(indexOf(placed));
  EXPECT_TRUE(redrawn(placedBox));
  EXPECT_FALSE(redrawn(aBox)) << "the rest of the layer stays as it was drawn";
  EXPECT_FALSE(redrawn(bBox));
  EXPECT_TRUE(damaged(placed)) << "shown again as the layer holds it";
  EXPECT_FALSE(damaged(a));

  engine.destroy(placed->gameObject());
  for (int i = 0; i < 3 && layers.rebuilds() == rebuilds + 1; ++i) nudge({idler}, 1);
  ASSERT_EQ(layers.rebuilds(), rebuilds + 2) << "it left the layer";
  EXPECT_TRUE(redrawn(placedBox)) << "where it was, the layer is drawn without it";
  EXPECT_FALSE(redrawn(aBox));
  EXPECT_FALSE(redrawn(bBox));
}

// The mover spans x -1 to 1, the cover 0 to 2 and the one beneath -2 to 0, so both overlap it and
// only the draw order tells them apart. The cover has the same sorting order but was created
// later; the other gets order -1 and is drawn first. The far ball, from x 5 to 7, touches none of
// them.
TEST_F(LayerFixture, aStillDrawingOnTopOfAMovingOneIsDrawnOverTheLayerToo) {
  SpriteRenderer* under = ballAt("under", {0, 0});
  SpriteRenderer* cover = ballAt("cover", {1, 0});
  SpriteRenderer* beneath = ballAt("beneath", {-1, 0});
  SpriteRenderer* far = ballAt("far", {6, 0});
  beneath->sortingOrder = -1;
  settle();
  nudge({under}, 5);
  EXPECT_FALSE(inLayer(cover)) << "drawn later and overlapping, it must stay on top of the mover";
  EXPECT_TRUE(inLayer(beneath)) << "drawn before the mover, the layer under it holds it";
  EXPECT_TRUE(inLayer(far));
}

// Things moving far apart (a row at the top, a row at the bottom) are drawn again where
// they are, even past the handful of boxes a frame keeps: not in one box over the whole
// screen between them.
TEST_F(LayerFixture, manyThingsMovingFarApartAreRedrawnInBoxesOfTheirOwn) {
  SpriteRenderer* still = ballAt("still", {0, 0});
  std::vector<SpriteRenderer*> movers;
  for (float y : {8.0f, -8.0f})
    for (float x : {-4.4f, -2.2f, 0.0f, 2.2f, 4.4f}) movers.push_back(ballAt("mover", {x, y}));
  settle();
  for (int frame = 0; frame < 3; ++frame) {
    for (SpriteRenderer* r : movers) r->transform().localPosition.x += 0.01f;
    step();
  }
  EXPECT_FALSE(damaged(still)) << "nothing moved between the rows";
  Vec2 screen = engine.screenSize();
  float area = 0;
  for (const Rect& d : layers.damage()) area += d.size().x * d.size().y;
  EXPECT_LT(area, 0.25f * screen.x * screen.y);
  for (SpriteRenderer* r : movers) EXPECT_TRUE(damaged(r));
}

TEST_F(LayerFixture, anOutputThatLostItsPixelsIsDrawnInFullEvenIfNothingMoved) {
  ballAt("a", {0, 0});
  settle();
  uint64_t presents = layers.presents(), rebuilds = layers.rebuilds();
  // The scene is at rest, so the one extra present and rebuild can come only from this call. The
  // last step checks that the full redraw happens once and the cache then goes quiet again.
  null.invalidate();
  step();
  EXPECT_EQ(layers.presents(), presents + 1);
  EXPECT_EQ(layers.rebuilds(), rebuilds + 1);
  ASSERT_EQ(layers.damage().size(), 1u);
  EXPECT_EQ(layers.damage()[0].size(), engine.screenSize());
  ASSERT_EQ(layers.rebuilt().size(), 1u);
  EXPECT_EQ(layers.rebuilt()[0].size(), engine.screenSize()) << "the layer is drawn whole";
  step();
  EXPECT_EQ(layers.presents(), presents + 1);
}

namespace {
// Counts the layer's drawings whose object name starts with "Ball"; rfind with position 0 matches
// only at the start. The lookup by source id may give null, so it is tested before the name is
// read, and the whole condition adds 0 or 1.
size_t ballsInLayer(bh::sim::Simulator& sim) {
  const DrawList& list = sim.engine().renderer().lastDrawList();
  const LayerCache& layers = sim.engine().renderer().backend().layers();
  size_t n = 0;
  for (size_t i = 0; i < list.items.size(); ++i) {
    Drawable* d = sim.engine().renderer().drawableOf(list.items[i].source);
    n += d && layers.inLayer(i) && d->gameObject()->name.rfind("Ball", 0) == 0;
  }
  return n;
}
}  // namespace

TEST(LevelLayers, aLevelAtRestRedrawsOnlyWhatIdlesAndALandedShotRebuildsTheBoard) {
  bh::sim::Simulator sim({.assets = testsim::gameAssets()});
  // Planning has to be on before the script runs, or the frames that load and settle the level
  // would not fill the layer.
  dynamic_cast<NullRenderBackend&>(sim.engine().renderer().backend()).planLayers(true);
  const LayerCache& layers = sim.engine().renderer().backend().layers();
  ASSERT_TRUE(testsim::run(sim, "level 7\nuntil ready\nwait 1\n").ok);
  uint64_t rebuilds = layers.rebuilds();
  size_t balls = ballsInLayer(sim);
  EXPECT_GT(balls, 50u) << "the board's resting balls are in the layer";

  ASSERT_TRUE(testsim::run(sim, "frames 120\n").ok);
  EXPECT_EQ(layers.rebuilds(), rebuilds) << "the mascot's idling leaves the layer alone";
  Vec2 screen = sim.engine().screenSize();
  // Sums the rectangles of the last of the 120 frames. Where two overlap the shared area counts
  // twice, so the sum can only overstate what was redrawn and the limit stays strict.
  float damaged = 0;
  for (const Rect& d : layers.damage()) damaged += d.size().x * d.size().y;
  EXPECT_LT(damaged, 0.15f * screen.x * screen.y) << "only the idling pieces are drawn again";

  // Frame by frame through a shot: the layer is redrawn where the board changed, never
  // whole and never under the buttons at the bottom.
  const DrawList& list = sim.engine().renderer().lastDrawList();
  // The button is found through its object's name, and its box is copied so that it outlasts the
  // draw list of this frame.
  Rect button;
  for (size_t i = 0; i < list.items.size(); ++i)
    if (Drawable* d = sim.engine().renderer().drawableOf(list.items[i].source); d && d->gameObject()->name == "tapSettingBt")
      button = layers.bounds(i);
  ASSERT_GT(button.size().x, 0) << "the settings button is drawn";
  ASSERT_TRUE(testsim::run(sim, "shoot 0 5\n").ok);
  float mostRedrawn = 0;
  for (int frame = 0; frame < 240; ++frame) {
    // One frame for each run, so that the rebuilt rectangles are read after every frame. A single
    // run of 240 would show only those left at the end.
    ASSERT_TRUE(testsim::run(sim, "frames 1\n").ok);
    float redrawn = 0;
    for (const Rect& r : layers.rebuilt()) {
      redrawn += r.size().x * r.size().y;
      EXPECT_FALSE(r.overlaps(button)) << "frame " << frame;
    }
    // The largest area redrawn in one frame, not the total over the shot, is what has to stay
    // under half the screen.
    mostRedrawn = std::max(mostRedrawn, redrawn);
  }
  EXPECT_GT(layers.rebuilds(), rebuilds);
  EXPECT_LT(mostRedrawn, 0.5f * screen.x * screen.y) << "only the board's changes are drawn into the layer again";
  EXPECT_NE(ballsInLayer(sim), balls) << "the board in the layer is the board after the shot";
}

namespace {
std::vector<uint8_t> pixelsOf(const std::string& png) {
  bh::Image image = bh::Image::loadPng(png, nullptr);
  return std::vector<uint8_t>(image.pixels(), image.pixels() + static_cast<size_t>(image.width()) * image.height() * 4);
}
}  // namespace

// The last frame of each script, composed from the layer and what changed, against the
// same frame drawn in full.
TEST(OffscreenLayers, aFrameComposedFromWhatChangedMatchesTheSameFrameDrawnInFull) {
  struct Case {
    const char* what;
    const char* script;
  } cases[] = {
      // The mascot idles under the banner all along.
      {"a shot in flight over a board at rest", "level 7\nuntil ready\nwait 1\npress 0 5\nrelease\nwait 0.1\n"},
      {"shots landed and the board redrawn where they did",
       "level 7\nuntil ready\nwait 1\nshoot 0 5\nuntil idle\nwait 1\nshoot -3 4\nuntil idle\nwait 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bh::sim::Simulator sim({.assets = testsim::gameAssets(), .offscreen = true});
    RenderBackend& backend = sim.engine().renderer().backend();
    if (dynamic_cast<NullRenderBackend*>(&backend)) GTEST_SKIP() << "no offscreen surface here";
    ASSERT_TRUE(testsim::run(sim, c.script).ok);
    ASSERT_GT(backend.layers().presents(), backend.layers().rebuilds() + 10) << "most frames were composed";
    testscratch::ScratchFolder scratch;
    const std::filesystem::path& dir = scratch.path();
    std::string composed = (dir / "layers-composed.png").string(), full = (dir / "layers-full.png").string();
    std::string error;
    ASSERT_TRUE(backend.saveScreenshot(composed, &error)) << error;
    backend.invalidate();
    backend.draw(sim.engine().renderer().lastDrawList());
    ASSERT_TRUE(backend.saveScreenshot(full, &error)) << error;
    std::vector<uint8_t> a = pixelsOf(composed), b = pixelsOf(full);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    // A picture drawn into the layer is stretched once and smoothly, a moving one each
    // frame: where one became the other, an edge may differ by a shade, nowhere more.
    size_t differ = 0;
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      differ += a[i] != b[i];
      most = std::max(most, std::abs(a[i] - b[i]));
    }
    EXPECT_LT(differ, a.size() / 1000);
    EXPECT_LE(most, 32);
  }
}
