// What the board reports for one shot, in the order it happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/PlayFixture.h"

namespace {

class BoardEvents : public playtest::Play {
 protected:
  /// Notes every event of the board as one line, in the order they arrive.
  void listen() {
    bh::BoardEvents& events = board()->events;
    bh::Object& listener = *gc();
    events.landed.connect(listener, [this](bh::Vec2i cell) {
      heard.push_back("landed " + std::to_string(cell.x) + "," + std::to_string(cell.y));
    });
    events.scored.connect(listener, [this](const bh::BoardScore& s) {
      heard.push_back("scored " + std::to_string(s.points));
    });
    events.dropped.connect(listener, [this](int32_t balls) { heard.push_back("dropped " + std::to_string(balls)); });
    events.dragonFreed.connect(listener, [this](const bh::BoardDragon&) { heard.push_back("dragonFreed"); });
    events.dragonFliesOff.connect(listener, [this](const bh::BoardDragon&) { heard.push_back("dragonFliesOff"); });
    events.cleared.connect(listener, [this](const bh::BoardClear& c) {
      heard.push_back("cleared " + std::to_string(c.cleared) + " fallen " + std::to_string(c.fallen));
    });
    events.targetsChecked.connect(listener, [this](bool held) { heard.push_back(held ? "targetHeld" : "noTarget"); });
    events.shotEnded.connect(listener, [this] {
      heard.push_back(board()->waitForAnimation.held() ? "shotEnded while locked" : "shotEnded");
    });
  }
  std::vector<std::string> heard;
};

// Three reds clear; the yellow and the baby dragon under them fall. Everything up to the
// end of the shot happens in the clear sequence; the dragon's copy takes off before the
// yellow reaches the bottom border.
TEST_F(BoardEvents, oneShotThatClearsDropsAndFrees) {
  start(29);
  loadKind(0);
  listen();
  bh::Vec2 p = cellPoint(0, 6);
  shoot(p.x, p.y);
  command("until idle 6");
  const std::vector<std::string> shot = {
      "landed 0,6", "scored 8", "scored 8", "scored 8", "dragonFreed", "dropped 2", "targetHeld",
      "cleared 3 fallen 2", "shotEnded"};
  ASSERT_GE(heard.size(), shot.size());
  EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + shot.size()), shot);
  const std::vector<std::string> after(heard.begin() + shot.size(), heard.end());
  EXPECT_EQ(after, (std::vector<std::string>{"dragonFliesOff", "scored 2", "scored 8"}));
  EXPECT_EQ(gc()->score, 3 * 8 + 2 + 8);
}

}  // namespace
