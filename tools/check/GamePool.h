#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/check/LevelBot.h"

namespace bh::check {

/// Plays the games, up to `processes` at once, each in a child process of its own: the
/// game keeps some state in statics (the level being played, the aim line's points), so
/// two games in one process would meet. `done` hears each result as it comes in; the
/// answer holds them all in the order of the jobs.
std::vector<GameResult> playGames(const std::vector<GameJob>& jobs, int processes,
                                  const std::function<void(const GameResult&)>& done);

/// Reads the whole bake in dir, art and sounds, into this process for every game it and
/// its children play, so none draws or synthesises them; false with the reason when the
/// bake is missing or was made by other code (the art is then drawn once, before the
/// first game).
bool keepBakedAssets(const std::string& dir, std::string* error);

}  // namespace bh::check
