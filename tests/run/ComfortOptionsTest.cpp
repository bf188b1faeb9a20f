// The comfort options: each is switched on the settings panel's second page, shows at
// once in what it changes, is stored at once and comes back after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "art/paint/BallArt.h"
#include "feel/ScreenShake.h"
#include "helpers/ScratchFolder.h"
#include "helpers/SimRun.h"
#include "level/GameController.h"
#include "map/MapController.h"
#include "map/MapFixture.h"
#include "map/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/UiElement.h"
#include "run/ComfortOptions.h"
#include "run/Progress.h"
#include "shooter/Gunn.h"

using testjson::Value;

namespace {

using Seen = std::vector<double>;

// Level 85 of the test levels: balls across the top, room to aim at the side walls.
constexpr int kLevel = 85;
constexpr float kGunX = -0.245f;

struct ComfortRun : ::testing::Test {
  testscratch::ScratchFolder scratch{"bh-comfort"};
  std::string storeFile = (scratch / "progress.db").string();
  std::unique_ptr<bh::sim::Simulator> sim;

  void TearDown() override { sim.reset(); }
  /// The option as the store file holds it now, read beside the game as a restart would.
  int onDisk(const std::string& key) {
    std::unique_ptr<bh::Store> file = bh::openSqliteStore(storeFile, [](const std::string&) {});
    return file->getInt(key, -1);
  }
  /// A first launch: no store file yet.
  void forgetTheStore() {
    sim.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((storeFile + suffix).c_str());
  }

  /// Starts the game on the store file, as a restart would, and plays the level.
  void launch() {
    sim.reset();
    bh::sim::SimOptions o;
    o.assets = testsim::testAssets();
    o.store = storeFile;
    sim = std::make_unique<bh::sim::Simulator>(o);
    // The gun grows to its full size in the first moments.
    run("store BOMBBALL_COUNT 9\nlevel " + std::to_string(kLevel) + "\nuntil ready\nwait 1\n");
  }
  testsim::Run run(const std::string& script) {
    testsim::Run r = testsim::run(*sim, script);
    EXPECT_TRUE(r.ok) << r.errors;
    return r;
  }
  Value dump() { return run("dump\n").last(); }
  bh::Engine& engine() { return sim->engine(); }
  bh::GameController& gc() { return *bh::service<bh::GameController>(); }
  double worldX(const char* name) { return engine().find(name)->transform.position().x; }
  bh::SpriteRenderer& firstBallSprite() {
    return *gc().gun->fireBall->gameObject()->getComponent<bh::SpriteRenderer>();
  }
  int textureOf(const bh::Image& art) { return engine().renderer().makeSprite(art, {1, 1}).texture; }

  /// Frames from closing the settings panel until the level plays again.
  double framesToClose() {
    run("tap tapSettingBt\nwait 0.4\ntap tapCancel\n");
    int frames = 1;
    while (gc().currentGameState != bh::GAME_PLAYING && frames < 120) {
      run("frames 1\n");
      ++frames;
    }
    return frames;
  }
  /// The largest shift of the camera and the most particles at once while a bomb shot
  /// at the board resolves.
  Seen bombShot() {
    run("tap Bag\nwait 0.3\ntap ItemBoomBall\nshoot " + std::to_string(kGunX) + " 6\n");
    auto* shake = bh::Camera::main()->gameObject()->getComponent<bh::content::ScreenShake>();
    const auto* particles = engine().findObjectOfType<bh::ParticleRenderer>();
    double shift = 0, most = 0;
    for (int i = 0; i < 120; ++i) {
      run("frames 1\n");
      bh::Vec2 off = shake->offset();
      shift = std::max(shift, static_cast<double>(std::hypot(off.x, off.y)));
      most = std::max(most, static_cast<double>(particles->liveParticles()));
    }
    run("until ready\n");
    return {shift, most};
  }
  /// The aim line's three points while aiming at the right-hand wall; the touch then
  /// leaves below the aiming line, so nothing is fired.
  Seen aimAtTheWall() {
    Value d = run("press 5 -3\ndump\nmove 0 -9\nrelease\n").last();
    Seen points;
    for (const Value& p : d["aimLine"]["waypoints"].a) points.insert(points.end(), {p[0].d(), p[1].d()});
    return points;
  }
};

struct Case {
  bh::Comfort which;
  const char* tap;
  const char* option;
  bool byDefault;
  /// What the option changes, seen in the running level.
  std::function<Seen(ComfortRun&)> look;
  /// Checks what is seen with the option switched against what was seen before.
  std::function<void(const Seen& before, const Seen& after)> changed;
};

TEST_F(ComfortRun, eachOptionChangesWhatItShowsAtOnceIsStoredAndSurvivesARestart) {
  const Case cases[] = {
      {bh::Comfort::LeftHanded, "tapLeftHanded", "leftHanded", false,
       [](ComfortRun& t) {
         Value d = t.dump();
         return Seen{d["bag"]["x"].d(), d["dragonPlayer"]["x"].d(), t.worldX("ShotsBadge"),
                     t.gc().gun->secondBall->transform().localPosition.x, d["grid"][0]["x"].d()};
       },
       [](const Seen& before, const Seen& after) {
         for (int i : {0, 1, 2}) EXPECT_NEAR(after[i], 2 * kGunX - before[i], 1e-4) << "mirrored about the gun: " << i;
         EXPECT_NEAR(after[3], -before[3], 1e-4) << "the waiting ball on the gun's other side";
         EXPECT_EQ(after[4], before[4]) << "the board does not change";
       }},
      {bh::Comfort::ReducedMotion, "tapReducedMotion", "reducedMotion", false,
       [](ComfortRun& t) {
         Seen seen = t.bombShot();
         seen.push_back(t.framesToClose());
         return seen;
       },
       [](const Seen& before, const Seen& after) {
         EXPECT_GT(before[0], 0.05);
         EXPECT_EQ(after[0], 0) << "a bomb no longer shakes the screen";
         EXPECT_GT(after[1], 0);
         EXPECT_LT(after[1], before[1] * 0.5) << "fewer particles";
         EXPECT_LT(after[2], before[2] * 0.6) << "the panel closes quicker";
       }},
      {bh::Comfort::BallSymbols, "tapBallSymbols", "ballSymbols", true,
       [](ComfortRun& t) {
         int kind = t.gc().gun->fireBall->ballType;
         return Seen{double(t.firstBallSprite().sprite.texture),
                     double(t.textureOf(bh::content::drawColourBall(kind, 128, {.symbols = false})))};
       },
       [](const Seen& before, const Seen& after) {
         EXPECT_NE(before[0], before[1]);
         EXPECT_EQ(after[0], after[1]) << "the loaded ball has no symbol";
       }},
      {bh::Comfort::HighContrast, "tapHighContrast", "highContrast", false,
       [](ComfortRun& t) {
         int kind = t.gc().gun->fireBall->ballType;
         const bh::SpriteRenderer* backdrop = t.engine().find("Background")->getComponent<bh::SpriteRenderer>();
         return Seen{backdrop->color.r, double(t.firstBallSprite().sprite.texture),
                     double(t.textureOf(bh::content::drawColourBall(kind, 128, {.outlined = true})))};
       },
       [](const Seen& before, const Seen& after) {
         EXPECT_LT(after[0], before[0] * 0.5) << "a darker backdrop";
         EXPECT_NE(before[1], before[2]);
         EXPECT_EQ(after[1], after[2]) << "an outlined ball";
       }},
      {bh::Comfort::FullAimPath, "tapAimGuide", "fullAimPath", true, [](ComfortRun& t) { return t.aimAtTheWall(); },
       [](const Seen& before, const Seen& after) {
         EXPECT_NE(before[4], before[2]) << "the full path bounces off the wall";
         for (int i : {0, 1, 2, 3}) EXPECT_EQ(after[i], before[i]);
         EXPECT_EQ(after[4], after[2]) << "the short guide ends at the first contact";
         EXPECT_EQ(after[5], after[3]);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tap);
    forgetTheStore();
    launch();
    EXPECT_EQ(dump()["options"][c.option].b, c.byDefault);
    Seen before = c.look(*this);
    run(std::string("tap tapSettingBt\nwait 0.4\ntap tapNextPage\ntap ") + c.tap + "\n");
    Value d = dump();
    EXPECT_EQ(d["options"][c.option].b, !c.byDefault);
    EXPECT_EQ(onDisk(bh::ComfortOptions::keyOf(c.which)), c.byDefault ? 0 : 1) << "in the file at once";
    run("tap tapCancel\nwait 0.4\n");
    c.changed(before, c.look(*this));

    launch();
    EXPECT_EQ(dump()["options"][c.option].b, !c.byDefault) << "after a restart";
    c.changed(before, c.look(*this));
  }
}

// A press on the page arrows moves between the pages; every opening starts on the first.
TEST_F(ComfortRun, thePanelOpensOnTheSoundPageAndTheArrowsTurnThePages) {
  launch();
  run("tap tapSettingBt\nwait 0.4\n");
  auto shown = [this](const char* name) {
    for (const auto& o : engine().objects())
      if (o->name == name) return o->activeInHierarchy();
    return false;
  };
  EXPECT_TRUE(shown("tapMusic"));
  EXPECT_FALSE(shown("tapLeftHanded"));
  run("tap tapNextPage\n");
  EXPECT_FALSE(shown("tapMusic"));
  EXPECT_TRUE(shown("tapLeftHanded"));
  run("tap tapPrevPage\n");
  EXPECT_TRUE(shown("tapMusic"));
  run("tap tapNextPage\ntap tapCancel\nwait 0.4\ntap tapSettingBt\nwait 0.4\n");
  EXPECT_TRUE(shown("tapMusic")) << "a new opening starts on the first page";
}

// With reduced motion the title fades its background out over the zoom's second, and the
// map opens on the same frame.
TEST_F(ComfortRun, withReducedMotionTheTitleFadesInsteadOfZooming) {
  bh::sim::Simulator title({.assets = testsim::gameAssets()});
  int mapLoads = 0;
  title.engine().registerScene(1, [&mapLoads](bh::Engine&) { ++mapLoads; });
  ASSERT_TRUE(testsim::run(title, "store OPTION_REDUCED_MOTION 1\nscene 0\nframes 3\ntap tapPlay\nframes 59\n").ok);
  const bh::MenuManager& menu = *title.engine().findObjectOfType<bh::MenuManager>();
  const auto* bg = menu.MenuBg->getComponent<bh::UiElement>();
  EXPECT_EQ(menu.MenuBg->transform.localScale.x, 1) << "no zoom";
  EXPECT_NEAR(bg->alpha, 0.5, 0.02) << "halfway through the fade";
  ASSERT_TRUE(testsim::run(title, "frames 29\n").ok);
  EXPECT_EQ(bg->alpha, 0);
  EXPECT_EQ(mapLoads, 0);
  ASSERT_TRUE(testsim::run(title, "frames 1\n").ok);
  EXPECT_EQ(mapLoads, 1);
}

// The unlock sequence keeps its order and its result; only its scroll and walk are quicker.
TEST_F(ComfortRun, withReducedMotionTheUnlockEndsTheSameSooner) {
  auto unlock = [](bool calm) {
    bh::sim::Simulator map({.assets = testsim::testAssets()});
    bh::Progress& progress = bh::Progress::of(map.engine());
    progress.welcomeShown = true;
    progress.unlockNewLevel = true;
    std::string script = testmap::lastLock(6) + testmap::stars(5, 2) +
                         (calm ? "store OPTION_REDUCED_MOTION 1\n" : "") + "scene 1\nframes 1\n";
    EXPECT_TRUE(testsim::run(map, script).ok);
    const bh::Ref<bh::GameObject>& dialog = bh::service<bh::MapController>()->confirmPanel;
    int frames = 0;
    for (; !dialog->activeInHierarchy() && frames < 900; ++frames) testsim::run(map, "frames 1\n");
    return std::pair{frames, testjson::parse(map.dump())};
  };
  auto [fullFrames, full] = unlock(false);
  auto [calmFrames, calm] = unlock(true);
  EXPECT_LT(calmFrames, fullFrames - 30) << "the scroll and the walk take half their time";
  EXPECT_EQ(calm["map"]["avatar"][0].d(), full["map"]["avatar"][0].d());
  EXPECT_EQ(calm["map"]["avatar"][1].d(), full["map"]["avatar"][1].d());
  EXPECT_EQ(calm["map"]["contentY"].d(), full["map"]["contentY"].d());
  EXPECT_EQ((*testmap::node(calm, 5))["starsShown"].i(), 2);
  EXPECT_TRUE((*testmap::node(calm, 6))["on"].b);
}

}  // namespace
