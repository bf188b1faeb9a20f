/*
 * Thins a level list for a quick run: fixed early levels go in first, then seeded draws fill up to
 * the count. The round test arrives as a callback, so the picking itself opens no level file.
 */
#include "tools/check/LevelSample.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "board/LevelFileParser.h"

namespace bh::check {

std::vector<int32_t> sampleLevels(const std::vector<int32_t>& levels, int32_t count, uint32_t seed,
                                  const std::function<bool(int32_t)>& isRound) {
  std::vector<int32_t> chosen, rest;
  for (int32_t level : levels) {
    // The tests short-circuit, so isRound is asked only about listed levels from 3 to 20.
    bool always = level == 1 || level == 2 || (level <= 20 && isRound(level));
    (always ? chosen : rest).push_back(level);
  }
  // Raw draws of a fixed generator, so the sample is the same on every library.
  std::mt19937 draw(seed);
  // Fixed levels are never trimmed: if they already reach count, nothing is drawn.
  while (static_cast<int32_t>(chosen.size()) < count && !rest.empty()) {
    size_t pick = draw() % rest.size();
    chosen.push_back(rest[pick]);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  std::vector<int32_t> ordered;
  for (int32_t level : levels)
    if (std::find(chosen.begin(), chosen.end(), level) != chosen.end()) ordered.push_back(level);
  return ordered;
}

bool levelFileIsRound(const std::string& assets, int32_t level) {
  std::ifstream in(assets + "/Levels/" + std::to_string(level) + ".txt");
  std::ostringstream text;
  text << in.rdbuf();
  LevelFile file = LevelFileParser{}.parse(text.str());
  // A file with no mode set counts as not round.
  return file.mode && *file.mode == GAME_ROUND;
}

}  // namespace bh::check
