#pragma once
// Runs the level map in the simulator with the run's state that passes between scenes set
// as a test needs it, and reads the map's part of the dumps.
#include <string>

#include <gtest/gtest.h>

#include "art/paint/MapArt.h"
#include "helpers/SimRun.h"
#include "level/GameController.h"
#include "map/CloudWelcome.h"
#include "map/MapController.h"
#include "run/Progress.h"

namespace testmap {

using bh::MapController;
using testjson::Value;
using testsim::run;
using testsim::played;

class MapTest : public ::testing::Test {
 protected:
  // Map entries from a level by default: no welcome cloud, music at once.
  bool welcomeShown = true;
  bool unlockNewLevel = false;

  /// Starts the simulator's run as set above.
  void prepare(bh::sim::Simulator& sim) const {
    bh::Progress& progress = bh::Progress::of(sim.engine());
    progress.welcomeShown = welcomeShown;
    progress.unlockNewLevel = unlockNewLevel;
  }
  /// Runs the script in a new simulator on the test levels, prepared.
  testsim::Run run(const std::string& script) const {
    bh::sim::Simulator sim{{.assets = testsim::testAssets()}};
    prepare(sim);
    return testsim::run(sim, script);
  }
  static testsim::Run run(bh::sim::Simulator& sim, const std::string& script) { return testsim::run(sim, script); }
};

/// A store line for the script.
inline std::string store(const std::string& key, const std::string& value) {
  return "store " + key + " " + value + "\n";
}
inline std::string stars(int level, int count) {
  return store(bh::GameController::KEY_STAR_LEVEL + std::to_string(level), std::to_string(count));
}
inline std::string lastLock(int level) {
  return store(bh::GameController::KEY_LASTLOCK_LEVEL, std::to_string(level));
}

inline const Value* node(const Value& dump, int level) {
  for (const Value& n : dump["map"]["nodes"].a)
    if (n["level"].i() == level) return &n;
  return nullptr;
}

inline const Value* panel(const Value& dump, const std::string& name) {
  for (const Value& p : dump["panels"].a)
    if (p["name"].s == name) return &p;
  return nullptr;
}

/// Where the avatar stands over node i of a segment at segmentY, rising `rise` above it.
inline bh::Vec2 avatarOver(int i, float segmentY, float rise = 115) {
  bh::Vec2 spot = bh::content::mapNodeSpot(i);
  return {spot.x + 2, spot.y + segmentY + rise};
}

inline void expectAvatarAt(const Value& dump, bh::Vec2 at) {
  EXPECT_NEAR(dump["map"]["avatar"][0].d(), at.x, 0.01);
  EXPECT_NEAR(dump["map"]["avatar"][1].d(), at.y, 0.01);
}

}  // namespace testmap
