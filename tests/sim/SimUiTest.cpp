/*
 * Mixes scripts with objects made straight in the engine to test how the simulator taps UI buttons
 * and reports opened links. Each test keeps one simulator and runs several short scripts on it, so
 * a later script goes on from the state the earlier one left. Between scripts the test adds or
 * hides buttons. Whether a frame runs before the tap matters, because the choice of the topmost
 * button depends on what has been drawn.
 */
#include <gtest/gtest.h>

#include "helpers/SimRun.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace {

bh::sim::SimOptions gameOptions() {
  bh::sim::SimOptions o;
  o.assets = testsim::gameAssets();
  return o;
}

struct SimUi : ::testing::Test {
  bh::sim::Simulator sim{gameOptions()};
  bh::Engine& engine() { return sim.engine(); }

  // A button in the middle of the screen that counts its clicks.
  bh::UiButton* button(const char* name, int* clicks, bool drawn = true) {
    bh::GameObject* o = engine().createObject(name);
    auto* look = o->addComponent<bh::UiImage>();
    // Without a sprite the image has nothing to draw, yet it still takes taps through the flag
    // below.
    if (drawn) look->sprite = engine().renderer().makeSprite(bh::Image(4, 4), {1, 1});
    look->takesTaps = true;
    auto* b = o->addComponent<bh::UiButton>();
    b->onClick.connect(*b, [clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(SimUi, tapReachesAUiButtonAndTakesTheTopmostOfTheSameName) {
  ASSERT_TRUE(testsim::run(sim, "level 1\nframes 1\n").ok);
  int below = 0, above = 0, hidden = 0;
  button("tapPlay", &below);
  bh::UiButton* top = button("tapPlay", &above);
  // Made last, so it would be the topmost of the three if inactive objects were counted.
  button("tapPlay", &hidden)->gameObject()->setActive(false);
  // The frame before the tap lets the new buttons be drawn, which gives them their order.
  ASSERT_TRUE(testsim::run(sim, "frames 1\ntap tapPlay\n").ok);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(hidden, 0);

  // With the top one gone, the one below takes the tap.
  top->gameObject()->setActive(false);
  ASSERT_TRUE(testsim::run(sim, "frames 1\ntap tapPlay\n").ok);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
}

TEST_F(SimUi, anObjectThatDrewNothingYetCountsAsTopmost) {
  ASSERT_TRUE(testsim::run(sim, "level 1\nframes 1\n").ok);
  int drawn = 0, opening = 0;
  button("tapNext", &drawn);
  // Draws the first button before the second exists. The tap further down then comes without
  // another frame, so the second is still undrawn when the choice is made.
  ASSERT_TRUE(testsim::run(sim, "frames 1\n").ok);
  button("tapNext", &opening, false);
  ASSERT_TRUE(testsim::run(sim, "tap tapNext\n").ok);
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(opening, 1);
}

TEST_F(SimUi, theDumpListsTheLinksOpenedSinceTheLastDump) {
  ASSERT_TRUE(testsim::run(sim, "level 1\n").ok);
  engine().application().openURL("market://details?id=game");
  engine().application().openURL("https://example.org");
  // Both dumps are in one script with nothing between them: the first reports the two links in the
  // order they were opened and clears them, so the second has none.
  testsim::Run r = testsim::run(sim, "dump\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  ASSERT_EQ(r.dumps[0]["openedLinks"].a.size(), 2u);
  EXPECT_EQ(r.dumps[0]["openedLinks"].a[0].s, "market://details?id=game");
  EXPECT_EQ(r.dumps[0]["openedLinks"].a[1].s, "https://example.org");
  EXPECT_TRUE(r.dumps[1]["openedLinks"].a.empty());
}

}  // namespace
