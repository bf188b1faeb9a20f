/*
 * Compares the store key constants of the level and map controllers with literal copies of their
 * text. A constant that is edited, even by one character, would no longer find values saved under
 * the old key, so a failure here means saved data is at stake.
 */
#include <gtest/gtest.h>

#include <set>

#include "level/GameController.h"
#include "map/MapController.h"

using bh::GameController;
using bh::MapController;

// The saved progress of every player lives under these exact strings.
TEST(StoreKeys, areTheSavedStringsAndAllDistinct) {
  const std::vector<std::pair<std::string, std::string>> keys = {
      {GameController::KEY_COIN, "COIN_N"},
      {GameController::KEY_COUNT_FIRE_BALL, "FIREBALL_COUNT"},
      {GameController::KEY_COUNT_THUNDER_BALL, "THUNDERBALL_COUNT"},
      {GameController::KEY_COUNT_BOMB_BALL, "BOMBBALL_COUNT"},
      {GameController::KEY_SAVE_MUSIC, "MUSIC"},
      {GameController::KEY_SAVE_EFFECT, "EFFECT"},
      {GameController::KEY_STAR_LEVEL, "STAR_LV_N1Z21"},
      {GameController::KEY_LASTLOCK_LEVEL, "LAST_LOCK_LV_N2121"},
      {MapController::KEY_MAP_CONTENT_ARCHO, "KEY_MAP_CONTENT_ARCHOqq1211111111y111211o1_"},
      {MapController::KEY_MAP1_ARCHO, "KEY_MAP_ARCHO1111o1_1111qq111y111121"},
      {MapController::KEY_MAP1_START_LV, "KEY_MAP_LV1o11111111qqq11111y1211_"},
      {MapController::KEY_MAP_START_INDEX, "KEY_MAP_INDEX22o1111111qq11111y111211_"},
      {MapController::KEY_MAP_LASTLOCK_AR, "KEY_MAP_LAST_LOC_AR1111qqq11y1221211"},
  };
  // A set drops duplicates, so its size equals the table's only if no two keys are the same. Two
  // equal keys would overwrite each other's value.
  std::set<std::string> seen;
  for (const auto& [constant, expected] : keys) {
    EXPECT_EQ(constant, expected);
    seen.insert(constant);
  }
  EXPECT_EQ(seen.size(), keys.size());
  // A level's star key is the constant followed by the level, with no separator.
  EXPECT_EQ(GameController::KEY_STAR_LEVEL + std::to_string(10), "STAR_LV_N1Z2110");
  // Without a separator the level's digits follow the constant's own 21: level 1 ends in 211 and
  // level 10 in 2110, which keeps them apart.
  EXPECT_NE(GameController::KEY_STAR_LEVEL + std::to_string(1), GameController::KEY_STAR_LEVEL + "10");
}
