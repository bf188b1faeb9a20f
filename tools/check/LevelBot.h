#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bh::check {

/// Who plays a game: the bot that proves the levels, or a weaker player that shows how
/// they feel: `greedy` takes the biggest group it sees straight or off one wall,
/// `random` aims anywhere.
enum class Player { bot, greedy, random };

const char* playerName(Player player);
/// The player of that name; none for a name not listed above.
std::optional<Player> playerNamed(std::string_view name);

/// One game to play: a level of the level files under assets, from a seed.
struct GameJob {
  std::string assets;
  int32_t level = 1;
  uint32_t seed = 1;
  Player player = Player::bot;
};

/// How one game went.
struct GameResult {
  GameJob job;
  /// The level's mode as its file set it (0 classic, 1 round).
  int32_t gameMode = 0;
  bool won = false;
  int32_t stars = 0;
  /// Shots fired before the win (all of them in a loss).
  int32_t shotsUsed = 0;
  /// The score when the level ended, the bonus balls of a win included.
  int32_t score = 0;
  /// The level's LIMIT.
  int32_t limit = 0;
  /// Wall-clock seconds the game took.
  double seconds = 0;
  /// Why the level could not be played (a malformed file, a gun that never loads);
  /// empty when it was played to a win or a loss.
  std::string failure;
  /// The simulator script that replays the game with the same seed, ending in a dump.
  std::vector<std::string> script;
};

/// Plays one game in a fresh simulator: at each shot the job's player picks the aim (and,
/// for the bot, whether to swap), and only that shot is played.
GameResult playGame(const GameJob& job);

}  // namespace bh::check
