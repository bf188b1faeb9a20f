#include "tools/generate/LevelDesign.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <set>

#include "board/HexGrid.h"
#include "tools/generate/ShapeLibrary.h"

namespace bh::generate {

namespace {

constexpr int kBlocker = 9, kBaby = 7, kDad = 8, kRandom = 6;

// Raw draws of a fixed generator, so a seed makes the same level on every library.
class Dice {
 public:
  explicit Dice(uint32_t seed) : draw_(seed) {}
  int32_t below(int32_t n) { return n <= 1 ? 0 : static_cast<int32_t>(draw_() % static_cast<uint32_t>(n)); }

 private:
  std::mt19937 draw_;
};

int32_t steps(Vec2i a, Vec2i b) { return HexGrid::steps(a, b); }

// The cell in the mirror image about the layout's middle line: column 5 of an even row in
// classic mode, the dad dragon (on an odd row) in round mode.
Vec2i mirrored(Vec2i c, GAME_MODE mode) {
  float middle = mode == GAME_ROUND ? across(kCentre) : 5.0f;
  float x = 2 * middle - across(c) - (c.x % 2 == 1 ? 0.5f : 0.0f);
  return {c.x, static_cast<int32_t>(std::lround(x))};
}

// The board being drawn: which cells hold a ball and what each holds.
class Canvas {
 public:
  Canvas(const DesignBrief& brief, Dice& dice)
      : brief_(brief), dice_(dice), rows_(brief.mode == GAME_ROUND ? kRoundRows : std::max(3, brief.size)),
        codes_(static_cast<size_t>(rows_), std::vector<int>(kColumns, 0)) {
    for (int32_t i = 0; i < 5; ++i) palette_.push_back(i + 1);
    for (int32_t i = 4; i > 0; --i) std::swap(palette_[static_cast<size_t>(i)], palette_[static_cast<size_t>(dice_.below(i + 1))]);
  }

  bool round() const { return brief_.mode == GAME_ROUND; }
  // Odd classic rows are one short, as the playfield's walls leave them.
  bool inside(Vec2i c) const {
    if (c.x < 0 || c.x >= rows_ || c.y < 0 || c.y >= kColumns) return false;
    return round() || !(c.x % 2 == 1 && c.y == kColumns - 1);
  }
  std::vector<Vec2i> cells() const {
    std::vector<Vec2i> all;
    for (int32_t r = 0; r < rows_; ++r)
      for (int32_t c = 0; c < kColumns; ++c)
        if (inside({r, c})) all.push_back({r, c});
    return all;
  }
  int code(Vec2i c) const { return inside(c) ? codes_[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] : 0; }
  void set(Vec2i c, int code) {
    if (inside(c)) codes_[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] = code;
  }
  bool isColour(Vec2i c) const { return code(c) >= 1 && code(c) <= 5; }
  int colour(int32_t index) const { return palette_[static_cast<size_t>(index % brief_.colours)]; }

  // Patches of one colour grown from shuffled seeds, each about brief.patch balls; a
  // patch takes a colour other than the one before it.
  void growPatches(const Shape& shape) {
    std::vector<Vec2i> open;
    for (Vec2i c : cells())
      if (shape.holds(c) && !(round() && c == kCentre)) open.push_back(c);
    std::set<std::pair<int, int>> done;
    int32_t index = dice_.below(brief_.colours);
    for (size_t i = 0; i < open.size(); ++i) {
      std::swap(open[i], open[i + static_cast<size_t>(dice_.below(static_cast<int32_t>(open.size() - i)))]);
      Vec2i seed = open[i];
      if (done.count({seed.x, seed.y})) continue;
      index += 1 + dice_.below(std::max(1, brief_.colours - 1));
      std::vector<Vec2i> patch{seed};
      done.insert({seed.x, seed.y});
      for (size_t k = 0; k < patch.size() && static_cast<int32_t>(patch.size()) < brief_.patch; ++k)
        for (Vec2i n : {Vec2i{patch[k].x, patch[k].y + 1}, Vec2i{patch[k].x + 1, patch[k].y},
                        Vec2i{patch[k].x, patch[k].y - 1}, Vec2i{patch[k].x - 1, patch[k].y}}) {
          if (static_cast<int32_t>(patch.size()) >= brief_.patch) break;
          if (!inside(n) || !shape.holds(n) || done.count({n.x, n.y}) || (round() && n == kCentre)) continue;
          patch.push_back(n);
          done.insert({n.x, n.y});
        }
      for (Vec2i c : patch) set(c, colour(index));
    }
    if (!brief_.mirror) return;
    float middle = round() ? across(kCentre) : 5.0f;
    for (Vec2i c : cells())
      if (across(c) < middle && isColour(c) && isColour(mirrored(c, brief_.mode))) set(mirrored(c, brief_.mode), code(c));
  }

  // Dragons on the first spots of the list that hold a colour ball and lie three steps
  // from each other.
  void placeDragons(std::vector<Vec2i> spots, int32_t count) {
    for (Vec2i c : lowSpots()) spots.push_back(c);
    std::vector<Vec2i> placed;
    for (Vec2i s : spots) {
      if (static_cast<int32_t>(placed.size()) >= count) break;
      if (!isColour(s) || std::any_of(placed.begin(), placed.end(), [&](Vec2i p) { return steps(p, s) < 3; })) continue;
      set(s, kBaby);
      placed.push_back(s);
    }
  }
  // Where a dragon hangs for the player to dig out when the shape names no place: two
  // thirds of the way down, nearer the middle first.
  std::vector<Vec2i> lowSpots() const {
    std::vector<Vec2i> spots;
    int32_t lowest = 0;
    for (Vec2i c : cells())
      if (code(c) != 0) lowest = std::max(lowest, c.x);
    for (Vec2i c : cells())
      if (code(c) != 0 && c.x >= 1) spots.push_back(c);
    float depth = static_cast<float>(lowest) * 0.7f;
    auto weight = [&](Vec2i c) { return std::fabs(static_cast<float>(c.x) - depth) + std::fabs(across(c) - 5) * 0.3f; };
    std::stable_sort(spots.begin(), spots.end(), [&](Vec2i a, Vec2i b) { return weight(a) < weight(b); });
    return spots;
  }

  void placeBlockers(const Shape& shape, int32_t count) {
    auto kept = [&](Vec2i c) { return std::find(shape.keepColour.begin(), shape.keepColour.end(), c) != shape.keepColour.end(); };
    int32_t placed = 0;
    for (Vec2i s : shape.blockerSpots) {
      if (placed >= count) break;
      if (!isColour(s) || kept(s) || (round() && steps(s, kCentre) <= 1) || (!round() && s.x == 0)) continue;
      set(s, kBlocker);
      placed += 1;
    }
    // A shape that names its blocker cells has them all; others take theirs spread out low.
    if (!shape.blockerSpots.empty()) return;
    std::vector<Vec2i> spare = lowSpots();
    for (size_t i = 0; i < spare.size() && placed < count; i += 3) {
      Vec2i s = spare[i];
      if (!isColour(s) || kept(s) || (round() && steps(s, kCentre) <= 1)) continue;
      set(s, kBlocker);
      placed += 1;
    }
  }

  // Blockers two steps from the dad dragon, but for three gaps a turn of the variant apart.
  void wallIn(int32_t variant) {
    float turn = static_cast<float>(variant % 6) * kPi / 9;
    for (Vec2i c : cells()) {
      if (!isColour(c) || steps(c, kCentre) != 2) continue;
      float a = std::atan2(down(kCentre) - down(c), across(c) - across(kCentre));
      bool gap = false;
      for (int32_t k = 0; k < 3; ++k) {
        float d = std::fmod(std::fabs(a - turn - 2 * kPi * static_cast<float>(k) / 3) + 4 * kPi, 2 * kPi);
        gap = gap || std::min(d, 2 * kPi - d) < 0.45f;
      }
      if (!gap) set(c, kBlocker);
    }
  }

  void dealColours() {
    for (Vec2i c : cells())
      if (isColour(c)) set(c, kRandom);
  }

  // Balls nothing holds would fall at the first clear: they are left out.
  void keepLinked() {
    HexGrid grid(rows_ + (round() ? 6 : 0), kColumns + (round() ? 5 : 0), brief_.mode, {0.98f, 0.8484f, 0.98f});
    Vec2i shift = round() ? Vec2i{6, 5} : Vec2i{0, 0};
    auto at = [&](Vec2i c) { return Vec2i{c.x + shift.x, c.y + shift.y}; };
    for (Vec2i c : cells())
      if (code(c) != 0) grid.setKind(at(c), KIND_BLOCKER);
    std::optional<Vec2i> dad;
    if (round()) dad = at(kCentre);
    std::vector<Vec2i> linked = grid.linkedTo(grid.anchors(dad));
    for (Vec2i loose : grid.ballsOutside(linked)) set({loose.x - shift.x, loose.y - shift.y}, 0);
  }

  LevelDesign finish(const std::string& family) {
    keepLinked();
    LevelDesign d;
    d.mode = brief_.mode;
    d.family = family;
    // Empty rows at the bottom of a classic layout say nothing.
    while (!round() && !codes_.empty() &&
           std::all_of(codes_.back().begin(), codes_.back().end(), [](int k) { return k == 0; }))
      codes_.pop_back();
    d.table = codes_;
    return d;
  }

 private:
  DesignBrief brief_;
  Dice& dice_;
  int32_t rows_;
  CellTable codes_;
  std::vector<int> palette_;
};

}  // namespace

LevelDesign designLevel(const DesignBrief& brief) {
  Dice dice(brief.seed);
  Shape shape = makeShape(brief.mode, brief.family, brief.size, brief.variant, [&](int32_t n) { return dice.below(n); });
  Canvas canvas(brief, dice);
  canvas.growPatches(shape);
  if (brief.mode == GAME_ROUND) canvas.set(kCentre, kDad);
  else canvas.placeDragons(shape.dragonSpots, brief.dragons);
  canvas.placeBlockers(shape, brief.blockers);
  if (brief.fortress) canvas.wallIn(brief.variant);
  if (brief.randomColours) canvas.dealColours();
  return canvas.finish(shape.name);
}

std::string levelText(const LevelDesign& design) {
  std::string text = "MODE " + std::to_string(static_cast<int>(design.mode)) + "\nLIMIT " +
                     std::to_string(design.limit) + "\n";
  for (size_t r = 0; r < design.table.size(); ++r) {
    const std::vector<int>& row = design.table[r];
    // Odd rows sit half a ball right: their last cell is left out, as a person would
    // write them, unless it holds a ball.
    size_t width = r % 2 == 1 && row.size() == kColumns && row.back() == 0 ? kColumns - 1 : row.size();
    for (size_t c = 0; c < width; ++c) {
      if (c > 0) text += ' ';
      text += std::to_string(row[c]);
    }
    text += "\n";
  }
  return text;
}

}  // namespace bh::generate
