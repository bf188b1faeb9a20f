#pragma once
// A level from the test assets, played through the simulator in-process, with the
// board, the controller and the gun at hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "board/Ball.h"
#include "board/Box.h"
#include "board/MatrixCore.h"
#include "helpers/SimRun.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "shooter/Gunn.h"

namespace playtest {

class Play : public ::testing::Test {
 protected:
  /// Loads the level and runs until the gun is ready to fire at its full size.
  void start(int level, uint32_t seed = 1) {
    bh::sim::SimOptions options;
    options.assets = testsim::testAssets();
    options.seed = seed;
    sim = std::make_unique<bh::sim::Simulator>(options);
    command("level " + std::to_string(level));
    command("until ready");
    ASSERT_TRUE(stepUntil([&] { return gun()->readyToFire && gun()->transform().localScale.x == 1; }, 5))
        << "the gun never became ready";
  }

  void command(const std::string& line) {
    std::string error;
    ASSERT_TRUE(sim->command(line, &error)) << line << ": " << error;
  }
  void frames(int n) { command("frames " + std::to_string(n)); }
  /// Steps frame by frame until the condition holds; false after the timeout (seconds).
  bool stepUntil(const std::function<bool()>& done, float timeout = 10) {
    for (int i = 0; i < static_cast<int>(timeout * 60); ++i) {
      if (done()) return true;
      sim->engine().frame(bh::sim::Simulator::kFrame);
    }
    return done();
  }
  /// Press at a world point, release on the next frame.
  void shoot(float x, float y) { command("shoot " + std::to_string(x) + " " + std::to_string(y)); }

  bh::Engine& engine() { return sim->engine(); }
  double now() { return engine().time().time; }
  bh::MatrixCore* board() { return engine().services().get<bh::MatrixCore>(); }
  bh::GameController* gc() { return engine().services().get<bh::GameController>(); }
  bh::Gunn* gun() { return gc()->gun.get(); }
  bh::Box& cell(int row, int col) { return *board()->boxMatrix[row][col]; }
  bh::Ball* ballAt(int row, int col) { return cell(row, col).ballAttached.get(); }
  /// World point of a cell's centre.
  bh::Vec2 cellPoint(int row, int col) { return cell(row, col).transform().position().xy(); }
  /// Makes the loaded ball (and the waiting one) of a kind, whatever the gun drew.
  void loadKind(int kind) {
    gun()->fireBall->ballType = kind;
    if (gun()->secondBall) gun()->secondBall->ballType = kind;
  }

  std::unique_ptr<bh::sim::Simulator> sim;
};

}  // namespace playtest
