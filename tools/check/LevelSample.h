#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bh::check {

/// A sample of `count` of the levels for a quick check: levels 1 and 2 and the round
/// levels among 1-20 (those that are listed), then levels drawn from the rest with the
/// seed, so a sample can be repeated. The answer keeps the order of `levels`.
std::vector<int32_t> sampleLevels(const std::vector<int32_t>& levels, int32_t count, uint32_t seed,
                                  const std::function<bool(int32_t)>& isRound);

/// Whether the level file of a level up to the last file holds a round level.
bool levelFileIsRound(const std::string& assets, int32_t level);

}  // namespace bh::check
