#pragma once
// A level run in the simulator with its panels, on the test levels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "helpers/SimRun.h"
#include "level/GameController.h"
#include "map/MapController.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/store/Store.h"

namespace testpanels {

using testjson::Value;
using testsim::played;

/// Level 70 is won by one shot at the pair in row 0 (one star); level 71 is lost by any shot.
inline const std::string kWinShot = "level 70\nuntil ready\nshoot -3.43 8.24\n";
inline const std::string kLoseShot = "level 71\nuntil ready\nshoot 0 6\n";

struct PanelRun : ::testing::Test {
  explicit PanelRun(uint32_t seed = 1) : sim([seed] {
    bh::sim::SimOptions o;
    o.assets = testsim::testAssets();
    o.seed = seed;
    return o;
  }()) {}

  bh::sim::Simulator sim;

  testsim::Run run(const std::string& script) {
    testsim::Run r = testsim::run(sim, script);
    EXPECT_TRUE(r.ok) << r.errors;
    return r;
  }
  Value dump() { return run("dump\n").last(); }
  bh::GameController& gc() { return *bh::service<bh::GameController>(); }
  bh::Engine& engine() { return sim.engine(); }
  int stored(const std::string& key, int absent = -1) { return engine().store().getInt(key, absent); }

  /// Plays level until ready.
  void playLevel(int level) { run("level " + std::to_string(level) + "\nuntil ready\n"); }
  /// Steps frames until done holds, at most seconds; true when it does.
  bool stepUntil(const std::function<bool()>& done, double seconds = 30) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) run("frames 1\n");
    return done();
  }
  /// Steps seconds of frames and lists each new text shown, with the time it appeared.
  std::vector<std::pair<double, std::string>> textsOver(const std::function<std::string()>& shown, double seconds) {
    std::vector<std::pair<double, std::string>> seen;
    for (int i = 0; i <= static_cast<int>(seconds * 60); ++i) {
      std::string now = shown();
      if (seen.empty() || seen.back().second != now) seen.emplace_back(engine().time().time, now);
      run("frames 1\n");
    }
    return seen;
  }
};

/// The open panel of that name in a dump, or null.
inline const Value* panel(const Value& dump, const std::string& name) {
  for (const Value& p : dump["panels"].a)
    if (p["name"].s == name) return &p;
  return nullptr;
}

}  // namespace testpanels
