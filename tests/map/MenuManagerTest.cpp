/*
 * Plays the title scene frame by frame and checks its sound switches, the fade and zoom into the
 * map, the gliding buttons, the falling logo, the twinkling stars and the store links.
 * TitleFixture sends one simulator command at a time and reads the live objects between them,
 * which is how steps of a single frame can be told apart. Tests of what follows a tap on play
 * replace scene 1 with a counter before they start. The title must be open when the accessors are
 * used, as they dereference what they find.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/SoundManager.h"
#include "helpers/ScratchFolder.h"
#include "helpers/SimRun.h"
#include "map/LogoMenu.h"
#include "map/MenuManager.h"
#include "map/StarBgt.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"

using namespace bh;
using testsim::played;

namespace {

// The title scene in the simulator, stepped a frame or a command at a time.
struct TitleFixture : ::testing::Test {
  sim::Simulator sim{{.assets = testsim::gameAssets()}};
  int mapLoads = 0;

  // Scene 1 is only counted: what matters is how often the title opens it.
  void countMapLoads() {
    // Registering a function for scene 1 takes the map's place, so it has to be done before play
    // can open that scene.
    sim.engine().registerScene(1, [this](Engine&) { ++mapLoads; });
  }
  // Fails the test with the command and the simulator's error. As an ASSERT inside a helper, it
  // does not stop the calling test.
  void run(const std::string& line) {
    std::string error;
    ASSERT_TRUE(sim.command(line, &error)) << line << ": " << error;
  }
  void frames(int n) { run("frames " + std::to_string(n)); }
  testjson::Value dump() { return testjson::parse(sim.dump()); }

  // Looked up on each call and not kept, because a test that opens scene 0 again gets a new menu.
  MenuManager& menu() { return *sim.engine().findObjectOfType<MenuManager>(); }
  UiElement& element(const Ref<GameObject>& o) { return *o->getComponent<UiElement>(); }
  float buttonY(int i) { return element(menu().btList[i]).anchoredPosition().y; }
  float logoAlpha() { return menu().logoBt->getComponent<UiImage>()->color.a; }
  GameObject& logo() { return *menu().logoBt; }
  SoundManager& sound() { return *service<SoundManager>(); }
};

}  // namespace

TEST_F(TitleFixture, firstLaunchTurnsBothSwitchesOnAndStartsTheMusic) {
  run("scene 0");
  frames(2);
  auto d = dump();
  EXPECT_TRUE(sound().isBackGroundSoundEnable);
  EXPECT_TRUE(sound().isEffectSoundEnable);
  EXPECT_TRUE(played(d, "audioBackground"));
  EXPECT_TRUE(played(d, "audioSwapItem")) << "the background slides in with a swoosh";
  EXPECT_FALSE(d["menu"]["istapPlay"].b);
  EXPECT_EQ(sim.engine().application().targetFrameRate, 60);
  EXPECT_TRUE(sim.engine().application().neverSleep);
}

TEST_F(TitleFixture, musicStoredOffOrNotOneStaysSilentWhileThePlayClickIsHeard) {
  // Just a stored 1 means on. 2 is there to show that the switch is not a test for anything but
  // zero.
  for (const char* stored : {"0", "2"}) {
    run(std::string("store MUSIC ") + stored);
    run("scene 0");
    frames(2);
    EXPECT_FALSE(played(dump(), "audioBackground")) << "MUSIC " << stored;
    EXPECT_FALSE(sound().isBackGroundSoundEnable);
    EXPECT_TRUE(sound().isEffectSoundEnable);
    run("tap tapPlay");
    EXPECT_TRUE(played(dump(), "audioClick")) << "MUSIC " << stored;
  }
  // MUSIC still holds 2 from the loop, and now the effects are off too, so this time the click is
  // silent.
  run("store EFFECT 0");
  run("scene 0");
  frames(2);
  run("tap tapPlay");
  EXPECT_FALSE(played(dump(), "audioClick")) << "effects off";
}

TEST_F(TitleFixture, playTappedTwiceFadesOnceAndOpensTheMapOnce) {
  countMapLoads();
  run("scene 0");
  frames(3);
  run("tap tapPlay");
  // Sent while the first tap's fade is running; istapPlay is already set and the second tap must
  // change nothing.
  run("tap tapPlay");
  auto d = dump();
  EXPECT_TRUE(d["menu"]["istapPlay"].b);
  int clicks = 0;
  // Counted one by one, since played would give the same answer for one click and for two.
  for (const auto& s : d["sounds"].a) clicks += s.s == "audioClick";
  EXPECT_EQ(clicks, 1);
  // The way to the map takes 90 frames, so 200 leave ample time for a second load to show, had the
  // second tap begun one.
  frames(200);
  EXPECT_EQ(mapLoads, 1);
  EXPECT_EQ(sim.engine().sceneIndex(), 1);
  EXPECT_TRUE(dump()["menu"].type == testjson::Value::Type::Null) << "no menu outside the title";
}

// At 1/60 s a frame: 30 fade steps (the tap's own and one at the end of each of 29
// frames), 60 zoom steps, and the map opens at the end of the 90th frame.
TEST_F(TitleFixture, theFadeTakesThirtyFramesAndTheZoomSixtyBeforeTheMapLoads) {
  countMapLoads();
  run("scene 0");
  frames(3);
  std::string error;
  ASSERT_TRUE(sim.command("tap tapPlay", &error)) << error;  // the tap and one frame
  // Two of the thirty steps are done: the one made by the tap itself and the one at the end of the
  // frame that followed.
  EXPECT_NEAR(logoAlpha(), 1 - 2 / 30.0f, 1e-5);
  // 28 frames have passed and 29 steps are done, so 1/30 of the logo is left and the zoom must not
  // have begun.
  frames(27);
  EXPECT_GT(logoAlpha(), 0);
  EXPECT_EQ(menu().MenuBg->transform.localScale.x, 1);
  // The 29th frame brings the thirtieth step, and the pictures are fully clear.
  frames(1);
  EXPECT_EQ(logoAlpha(), 0);
  EXPECT_EQ(menu().btList[0]->getComponent<UiImage>()->color.a, 0);
  EXPECT_EQ(menu().MenuBg->transform.localScale.x, 1) << "the zoom starts after the fade";
  frames(1);
  // The zoom goes from 1 to 20 in 60 steps, so each adds 19/60 and the first gives about 1.317.
  EXPECT_NEAR(menu().MenuBg->transform.localScale.x, 1 + 19 / 60.0f, 1e-4);
  // Frame 89 makes the sixtieth step: the zoom is complete, yet the map waits for one more frame.
  frames(59);
  EXPECT_FLOAT_EQ(menu().MenuBg->transform.localScale.x, 20);
  EXPECT_EQ(mapLoads, 0);
  frames(1);
  EXPECT_EQ(mapLoads, 1);
}

TEST_F(TitleFixture, buttonsGlideToTheirPlacesAndStopWithinOneUnit) {
  run("scene 0");
  frames(1);
  float start = buttonY(0);
  // Guards the test itself: a button that began within one unit of its place would not glide at
  // all.
  ASSERT_LT(start, menu().endBtList[0] - 1);
  // With the frame above, about 0.92 seconds have passed, just short of the second the buttons
  // wait.
  run("wait 0.9");
  EXPECT_EQ(buttonY(0), start) << "the buttons wait a second";
  run("wait 3");
  float end = static_cast<float>(menu().endBtList[0]);
  // The glide ends once less than about one unit is left and does not jump the rest, so the end
  // value is a range. The first button must not pass its place.
  EXPECT_GE(buttonY(0), end - 1);
  EXPECT_LE(buttonY(0), end);
  EXPECT_NEAR(buttonY(1), static_cast<float>(menu().endBtList[1]), 1.5f);
  float second = buttonY(1), first = buttonY(0);
  // A further second shows that the glide has really stopped and is not still creeping in steps
  // too small for the ranges above.
  run("wait 1");
  EXPECT_EQ(buttonY(0), first);
  EXPECT_EQ(buttonY(1), second);
}

TEST_F(TitleFixture, buttonsAlreadyInPlaceDoNotMove) {
  run("scene 0");
  frames(1);
  // Both places are counted from endBtList[0]: the first button is put one unit below it and the
  // second six above, 7 - 1. This is done within the opening second, before any glide begins.
  for (int i = 0; i < 2; ++i) element(menu().btList[i]).setAnchoredPosition({0, static_cast<float>(menu().endBtList[0] - 1) + i * 7});
  run("wait 2");
  EXPECT_EQ(buttonY(0), menu().endBtList[0] - 1);
  EXPECT_EQ(buttonY(1), menu().endBtList[0] + 6);
}

TEST_F(TitleFixture, theLogoHangsThenFallsAndSettlesOnTheLedge) {
  run("scene 0");
  frames(1);
  float hanging = logo().transform.position().y;
  run("wait 0.45");
  // Compared exactly: after about 0.47 seconds the logo must not have moved at all, and 0.2
  // seconds later it must be lower.
  EXPECT_EQ(logo().transform.position().y, hanging);
  EXPECT_EQ(logo().getComponent<LogoMenu>()->linearDrag, 0);
  run("wait 0.2");
  EXPECT_LT(logo().transform.position().y, hanging) << "falling after half a second";
  run("wait 3");
  // The drag goes from 0 to 10 on landing, which makes it the mark of the first contact. The
  // checks on speed and height below then show that the logo comes to rest.
  EXPECT_EQ(logo().getComponent<LogoMenu>()->linearDrag, 10) << "it landed";
  float rest = logo().transform.position().y;
  EXPECT_NEAR(logo().getComponent<RigidBody>()->velocity().y, 0, 0.05f);
  run("wait 1");
  EXPECT_NEAR(logo().transform.position().y, rest, 0.01f);
  // Its picture stands where its body is, on the canvas, inside the view.
  float shown = element(menu().logoBt).anchoredPosition().y;
  // The canvas is 960 units high, so 480 is half of it: the logo must settle in the upper half and
  // still be in view.
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 480);
}

TEST_F(TitleFixture, starsTwinkleAtTheirOwnSizesAndOutOfStep) {
  run("scene 0");
  frames(2);
  std::vector<float> scales, alphas;
  for (StarBgt* star : sim.engine().findObjectsOfType<StarBgt>()) {
    // x and y must be equal or the star would be stretched; z is 0 because the scale is set for a
    // flat picture.
    Vec3 s = star->transform().localScale;
    EXPECT_GE(s.x, 0.3f);
    EXPECT_LE(s.x, 1.2f);
    EXPECT_EQ(s.y, s.x);
    EXPECT_EQ(s.z, 0);
    scales.push_back(s.x);
    alphas.push_back(star->gameObject()->getComponent<UiImage>()->pose.tint.a);
  }
  ASSERT_GE(scales.size(), 4u);
  // After sorting, front and back are the smallest and the largest, so one comparison shows
  // whether the values differ.
  std::sort(scales.begin(), scales.end());
  std::sort(alphas.begin(), alphas.end());
  EXPECT_LT(scales.front(), scales.back());
  // The margin of 0.05 asks for a spread that can be seen, not a rounding difference between stars
  // in step.
  EXPECT_LT(alphas.front() + 0.05f, alphas.back()) << "they twinkle out of step";
}

TEST_F(TitleFixture, theStoreButtonsOpenThisAppsPageAndTheOtherOnes) {
  run("scene 0");
  frames(2);
  dump();
  run("tap tapRate");
  run("tap tapDownloadMKT");
  auto d = dump();
  const std::string prefix = "https://store.example.com/apps/details?id=";
  ASSERT_EQ(d["openedLinks"].size(), 2u);
  // The rate button adds the running app's own identifier to the prefix, while the other button's
  // page is fixed.
  EXPECT_EQ(d["openedLinks"][0].s, prefix + sim.engine().application().identifier());
  EXPECT_EQ(d["openedLinks"][1].s, prefix + "com.example.bubblehatch.more");
  int clicks = 0;
  for (const auto& s : d["sounds"].a) clicks += s.s == "audioClick";
  EXPECT_EQ(clicks, 1) << "rating clicks, the other store button is silent";
}

TEST(TitleStoreLinks, aMissingSettingsFileIsNamedAndTheButtonsOnlyLog) {
  namespace fs = std::filesystem;
  // A new folder without store-links.cfg serves as the assets, so the title has no prefix to build
  // a link from.
  testscratch::ScratchFolder scratch{"bh-title-no-links"};
  const fs::path& assets = scratch.path();
  sim::Simulator sim({.assets = assets.string()});
  // The title is opened twice, which would log the missing file twice if each opening read it
  // again.
  auto r = testsim::run(sim, "scene 0\nframes 2\ntap tapRate\ntap tapDownloadMKT\nscene 0\nframes 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(r.last()["openedLinks"].size(), 0u);
  int named = 0, buttons = 0;
  for (const std::string& line : sim.engine().logLines()) {
    named += line == "store links: no settings file at " + (assets / "store-links.cfg").string() +
                         "; the store buttons do nothing";
    // rfind with position 0 can match at the very start alone, so it tests how the line begins.
    // Each of the two buttons must log one such line.
    buttons += line.rfind("menu: the ", 0) == 0 && line.find("has no store link") != std::string::npos;
  }
  EXPECT_EQ(named, 1) << "read once per run";
  EXPECT_EQ(buttons, 2);
  fs::remove_all(assets);
}

// The buttons are where they are drawn: a press and release there clicks them.
TEST_F(TitleFixture, aPressOnTheButtonsWhereTheyStandClicksThem) {
  run("scene 0");
  // By now the glide is over and the buttons stand at the places in endBtList used below.
  run("wait 3");
  // Turns canvas units into the world units that press takes: 960 units of canvas height are 20.4
  // in the world, so 480 becomes 10.2.
  auto world = [](float uiY) { return std::to_string(uiY * 20.4f / 960); };
  run("press 0 " + world(static_cast<float>(menu().endBtList[0])));
  run("release");
  EXPECT_TRUE(dump()["menu"]["istapPlay"].b);
  // A point 52 canvas units above the second button's place, about 1.1 in the world. The fade that
  // play started is running by now, and the press must still open its link.
  run("press 1.49 " + world(static_cast<float>(menu().endBtList[1]) + 52));
  run("release");
  EXPECT_EQ(dump()["openedLinks"].size(), 1u);
}
