#pragma once
#include <string>

// Every key the game keeps in the store, in one place. Players' saved files hold these
// exact spellings: never rename one.
namespace bh::keys {

// The wallet and the special-ball stock.
inline const std::string kCoin = "COIN_N";
inline const std::string kFireBallCount = "FIREBALL_COUNT";
inline const std::string kThunderBallCount = "THUNDERBALL_COUNT";
inline const std::string kBombBallCount = "BOMBBALL_COUNT";
// The sound switches, 1 on and 0 off.
inline const std::string kMusic = "MUSIC";
inline const std::string kEffect = "EFFECT";
// A level's best stars: this prefix and the level number.
inline const std::string kStarLevel = "STAR_LV_N1Z21";
// The highest level the player may play.
inline const std::string kLastLockLevel = "LAST_LOCK_LV_N2121";
// The comfort options, 1 on and 0 off.
inline const std::string kLeftHanded = "OPTION_LEFT_HANDED";
inline const std::string kReducedMotion = "OPTION_REDUCED_MOTION";
inline const std::string kBallSymbols = "OPTION_BALL_SYMBOLS";
inline const std::string kHighContrast = "OPTION_HIGH_CONTRAST";
inline const std::string kFullAimPath = "OPTION_FULL_AIM_PATH";
// Where the level map was left: its scroll, its segments and the last unlock's place.
inline const std::string kMapContent = "KEY_MAP_CONTENT_ARCHOqq1211111111y111211o1_";
inline const std::string kMap1Position = "KEY_MAP_ARCHO1111o1_1111qq111y111121";
inline const std::string kMap1StartLevel = "KEY_MAP_LV1o11111111qqq11111y1211_";
inline const std::string kMapStartIndex = "KEY_MAP_INDEX22o1111111qq11111y111211_";
inline const std::string kMapLastLockPosition = "KEY_MAP_LAST_LOC_AR1111qqq11y1221211";

}  // namespace bh::keys
