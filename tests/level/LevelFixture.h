#pragma once
// A level run in the simulator on the test levels, for the level controller's suites.
#include <gtest/gtest.h>

#include <string>

#include "helpers/SimRun.h"
#include "level/GameController.h"
#include "platform/core/Services.h"

namespace testlevel {

/// Whether a dump lists the sound source among the sounds played since the last dump.
using testsim::played;

struct LevelFixture : ::testing::Test {
  bh::sim::Simulator sim{[] {
    bh::sim::SimOptions o;
    o.assets = testsim::testAssets();
    return o;
  }()};
  testsim::Run run(const std::string& script) { return testsim::run(sim, script); }
  bh::GameController& gc() { return *sim.engine().services().get<bh::GameController>(); }
  /// Sounds played since the last look.
  testjson::Value sounds() { return run("dump\n").last(); }
  void playLevel(int level) {
    auto r = run("level " + std::to_string(level) + "\nuntil ready\ndump\n");
    ASSERT_TRUE(r.ok) << r.errors;
  }
};

}  // namespace testlevel
