#include "tools/check/CheckArgs.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/app/CommandLine.h"

namespace bh::check {

namespace {

constexpr int64_t kLastLevel = std::numeric_limits<int32_t>::max();
constexpr int64_t kLastSeed = std::numeric_limits<uint32_t>::max();

}  // namespace

bool addLevels(const std::string& text, std::vector<int32_t>* levels, std::string* error) {
  size_t dash = text.find('-', 1);
  std::optional<int64_t> first = readInteger(text.substr(0, dash), 1, kLastLevel);
  std::optional<int64_t> last = dash == std::string::npos ? first : readInteger(text.substr(dash + 1), 1, kLastLevel);
  if (!first || !last || *last < *first) {
    *error = "'" + text + "' is not a level or a range of levels (such as 7 or 1-150)";
    return false;
  }
  for (int64_t n = *first; n <= *last; ++n)
    if (std::find(levels->begin(), levels->end(), n) == levels->end()) levels->push_back(static_cast<int32_t>(n));
  return true;
}

bool addPlayers(const std::string& text, std::vector<Player>* players, std::string* error) {
  for (size_t from = 0; from <= text.size();) {
    size_t comma = std::min(text.find(',', from), text.size());
    std::optional<Player> p = playerNamed(std::string_view(text).substr(from, comma - from));
    if (!p) {
      *error = "'" + text + "' is not a list of players (bot, greedy, random; such as greedy,random)";
      return false;
    }
    if (std::find(players->begin(), players->end(), *p) == players->end()) players->push_back(*p);
    from = comma + 1;
  }
  return true;
}

bool parseCheckArgs(std::vector<std::string> args, CheckArgs* out, std::string* error) {
  CommandLine line(std::move(args));
  while (line.next()) {
    const std::string& a = line.current();
    if (a == "-h" || a == "--help") {
      out->help = true;
      return true;
    }
    if (a == "--assets") line.text(&out->assets);
    else if (a == "--first-seed") line.integer(0, kLastSeed, &out->firstSeed);
    else if (a == "--seeds") line.integer(1, 1000, &out->seeds);
    else if (a == "--jobs") line.integer(1, 1024, &out->jobs);
    else if (a == "--player" || a == "--compare") {
      std::string names;
      std::vector<Player> players;
      if (line.text(&names) && !addPlayers(names, &players, error)) return false;
      if (a == "--compare") {
        out->compare = players;
      } else if (players.size() > 1) {
        *error = "--player takes one player: bot, greedy or random";
        return false;
      } else if (!players.empty()) {
        out->player = players.front();
      }
    }
    else if (a == "--level-wins") line.integer(0, 100, &out->rule.levelWins);
    else if (a == "--all-wins") line.integer(0, 100, &out->rule.allWins);
    else if (a == "--margin") line.integer(0, 1000, &out->rule.margin);
    else if (a == "--json") out->json = true;
    else if (a == "--replay") line.text(&out->replayDir);
    else if (a == "--chart") line.text(&out->chart);
    else if (a == "--sample") line.integer(1, kLastLevel, &out->sample);
    else if (a == "--sample-seed") line.integer(0, std::numeric_limits<uint32_t>::max(), &out->sampleSeed);
    else if (line.isFlag()) line.unknown();
    else if (!addLevels(a, &out->levels, error)) return false;
  }
  *error = line.error();
  if (error->empty() && out->firstSeed + static_cast<int64_t>(out->seeds) - 1 > kLastSeed)
    *error = "--first-seed " + std::to_string(out->firstSeed) + " with --seeds " + std::to_string(out->seeds) +
             " runs past the last seed, " + std::to_string(kLastSeed);
  if (error->empty() && out->levels.empty()) *error = "no levels to check (give numbers or ranges such as 1-150)";
  out->rule.judged = out->player == Player::bot;
  std::erase(out->compare, out->player);
  return error->empty();
}

std::vector<GameJob> gameJobs(const CheckArgs& args) {
  std::vector<Player> players{args.player};
  players.insert(players.end(), args.compare.begin(), args.compare.end());
  std::vector<GameJob> jobs;
  for (Player player : players)
    for (int32_t level : args.levels)
      for (int32_t k = 0; k < args.seeds; ++k)
        jobs.push_back({args.assets, level, args.firstSeed + static_cast<uint32_t>(k), player});
  return jobs;
}

}  // namespace bh::check
