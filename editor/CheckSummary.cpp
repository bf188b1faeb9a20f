/*
 * Gathers game results from the checker's JSON lines and sums them up. addLine picks the fields
 * out of the text through rawField and intField and stores a game only if the required ones can be
 * read. The statistics are worked out from the stored games at each call, so lines and queries can
 * be mixed freely.
 */
#include "editor/CheckSummary.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace bh {

namespace {

// The checker writes flat objects with plain keys, so a field is found by its key.
std::optional<std::string> rawField(const std::string& line, const std::string& key) {
  // The quotes and colon keep a key from matching inside a longer one; the value must follow the
  // colon directly.
  std::string quoted = "\"" + key + "\":";
  size_t at = line.find(quoted);
  if (at == std::string::npos) return std::nullopt;
  at += quoted.size();
  if (at < line.size() && line[at] == '"') {
    std::string text;
    for (size_t i = at + 1; i < line.size(); ++i) {
      if (line[i] == '"') return text;
      // Skipping the backslash takes the next character as text, so an escaped quote does not end
      // the string.
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      text += line[i];
    }
    return std::nullopt;
  }
  size_t end = line.find_first_of(",}", at);
  if (end == std::string::npos) return std::nullopt;
  return line.substr(at, end - at);
}

std::optional<int32_t> intField(const std::string& line, const std::string& key) {
  std::optional<std::string> raw = rawField(line, key);
  if (!raw || raw->empty()) return std::nullopt;
  char* end = nullptr;
  long v = std::strtol(raw->c_str(), &end, 10);
  // Anything left after the digits, as in 12x, refuses the field.
  if (*end != '\0') return std::nullopt;
  return static_cast<int32_t>(v);
}

int32_t middle(std::vector<int32_t> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // With an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3. Sorting
  // works on a copy, so the caller's order is kept.
  return values[values.size() / 2];
}

}  // namespace

bool CheckSummary::addLine(const std::string& line) {
  std::optional<std::string> won = rawField(line, "won");
  std::optional<int32_t> stars = intField(line, "stars"), shots = intField(line, "shotsUsed"),
                         limit = intField(line, "limit");
  // Checked before anything is stored, so a refused line leaves the summary unchanged.
  if (!won || (*won != "true" && *won != "false") || !stars || !shots || !limit) return false;
  Game g;
  g.won = *won == "true";
  g.stars = g.won ? *stars : 0;
  g.shots = g.won ? *shots : *limit;
  games_.push_back(g);
  if (std::optional<std::string> why = rawField(line, "failure"); why && failure_.empty()) failure_ = *why;
  return true;
}

int32_t CheckSummary::wins() const {
  return static_cast<int32_t>(std::count_if(games_.begin(), games_.end(), [](const Game& g) { return g.won; }));
}

double CheckSummary::winRate() const { return games_.empty() ? 0 : static_cast<double>(wins()) / games_.size(); }

std::vector<int32_t> CheckSummary::stars() const {
  std::vector<int32_t> out;
  for (const Game& g : games_) out.push_back(g.stars);
  return out;
}

int32_t CheckSummary::medianStars() const { return middle(stars()); }

int32_t CheckSummary::medianShots() const {
  std::vector<int32_t> shots;
  for (const Game& g : games_) shots.push_back(g.shots);
  return middle(shots);
}

}  // namespace bh
