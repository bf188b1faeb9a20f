#include "tools/generate/LevelDesign.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "board/HexGrid.h"

namespace bh::generate {

namespace {

constexpr int32_t kColumns = 11;
// A round level's table: the dad dragon sits at row 7, column 5, the grid's turning centre.
constexpr int32_t kRoundRows = 15;
constexpr Vec2i kCentre{7, 5};
constexpr int32_t kBlocker = 9, kBaby = 7, kDad = 8, kRandom = 6;

// Raw draws of a fixed generator, so a seed makes the same level on every library.
class Dice {
 public:
  explicit Dice(uint32_t seed) : draw_(seed) {}
  int32_t below(int32_t n) { return n <= 1 ? 0 : static_cast<int32_t>(draw_() % static_cast<uint32_t>(n)); }
  bool chance(float p) { return static_cast<float>(draw_() % 10000u) < p * 10000.0f; }

 private:
  std::mt19937 draw_;
};

// Across a row in ball widths: odd rows sit half a ball to the right.
float across(Vec2i c) { return static_cast<float>(c.y) + (c.x % 2 == 1 ? 0.5f : 0.0f); }
float down(Vec2i c) { return static_cast<float>(c.x) * 0.866f; }

// The cell in the mirror image about the layout's middle line.
Vec2i mirrored(Vec2i c, GAME_MODE mode) {
  // Classic rows are symmetric about column 5 of an even row; a round level about the
  // dad dragon, which stands on an odd row.
  float middle = mode == GAME_ROUND ? across(kCentre) : 5.0f;
  float x = 2 * middle - across(c) - (c.x % 2 == 1 ? 0.5f : 0.0f);
  return {c.x, static_cast<int32_t>(std::lround(x))};
}

int32_t steps(Vec2i a, Vec2i b) { return HexGrid::steps(a, b); }

// Sixths of a turn around the dad dragon, 0 to 5.
int32_t sector(Vec2i c) {
  float a = std::atan2(down(kCentre) - down(c), across(c) - across(kCentre));
  int32_t s = static_cast<int32_t>(std::floor((a + kPi) / (kPi / 3) + 0.5f)) % 6;
  return s;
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
  int32_t rows() const { return rows_; }
  // Cells a ball may take: the playfield's rows (odd rows one short, so every layout can
  // be mirrored), or the disc of a round level.
  bool inside(Vec2i c) const {
    if (c.x < 0 || c.x >= rows_ || c.y < 0 || c.y >= kColumns) return false;
    if (round()) return steps(c, kCentre) <= brief_.size;
    return !(c.x % 2 == 1 && c.y == kColumns - 1);
  }
  std::vector<Vec2i> cells() const {
    std::vector<Vec2i> all;
    for (int32_t r = 0; r < rows_; ++r)
      for (int32_t c = 0; c < kColumns; ++c)
        if (inside({r, c})) all.push_back({r, c});
    return all;
  }
  int code(Vec2i c) const { return codes_[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)]; }
  void set(Vec2i c, int code) {
    if (inside(c)) codes_[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] = code;
  }
  // Sets the cell and its mirror image.
  void setBoth(Vec2i c, int code) {
    set(c, code);
    set(mirrored(c, brief_.mode), code);
  }
  int colour(int32_t index) const { return palette_[static_cast<size_t>(index % brief_.colours)]; }
  bool isColour(Vec2i c) const { return code(c) >= 1 && code(c) <= 6; }

  // Fills every cell the shape takes with the colouring's colour.
  void paint(const std::function<bool(Vec2i)>& shape, const std::function<int32_t(Vec2i)>& colouring) {
    for (Vec2i c : cells())
      if (shape(c)) set(c, colour(colouring(c)));
  }
  // Copies the left half onto the right, so the layout is mirror symmetric.
  void mirrorLeft() {
    float middle = round() ? across(kCentre) : 5.0f;
    for (Vec2i c : cells())
      if (across(c) < middle) set(mirrored(c, brief_.mode), code(c));
  }

  // Dragons on the first free spots of the list that lie far enough apart, in mirror
  // pairs; a last single dragon goes on the middle line, so the layout stays symmetric.
  void placeDragons(const std::vector<Vec2i>& spots, int32_t count) {
    std::vector<Vec2i> placed;
    auto fits = [&](Vec2i s) {
      return inside(s) && code(s) != 0 && code(s) != kBaby &&
             std::all_of(placed.begin(), placed.end(), [&](Vec2i p) { return steps(p, s) >= 3; });
    };
    for (bool anywhere : {false, true})
      for (Vec2i s : spots) {
        int32_t left = count - static_cast<int32_t>(placed.size());
        Vec2i m = mirrored(s, brief_.mode);
        bool single = m == s || !fits(m) || steps(m, s) < 3;
        if (left <= 0 || !fits(s) || (left == 1 && !single && !anywhere) || (left > 1 && single && !anywhere)) continue;
        set(s, kBaby);
        placed.push_back(s);
        if (!single && left > 1) {
          set(m, kBaby);
          placed.push_back(m);
        }
      }
  }
  // Where a dragon hangs for the player to dig out: two thirds of the way down, nearer
  // the middle first.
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

  // Blockers on colour cells of the shape's choice, in mirror pairs, up to the brief's count.
  void placeBlockers(const std::vector<Vec2i>& spots) {
    int32_t placed = 0;
    for (Vec2i s : spots) {
      if (placed >= brief_.blockers) break;
      if (!inside(s) || !isColour(s) || (round() && steps(s, kCentre) <= 1)) continue;
      setBoth(s, kBlocker);
      placed += mirrored(s, brief_.mode) == s ? 1 : 2;
    }
  }
  // Some colour cells take a colour drawn at each play, in mirror pairs.
  void scatterRandom() {
    if (brief_.randomShare <= 0) return;
    float middle = round() ? across(kCentre) : 5.0f;
    for (Vec2i c : cells())
      if (across(c) <= middle && isColour(c) && isColour(mirrored(c, brief_.mode)) && dice_.chance(brief_.randomShare))
        setBoth(c, kRandom);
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
    if (round()) set(kCentre, kDad);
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

  const DesignBrief& brief() const { return brief_; }
  Dice& dice() { return dice_; }

 private:
  DesignBrief brief_;
  Dice& dice_;
  int32_t rows_;
  CellTable codes_;
  std::vector<int> palette_;
};

// Patches of one colour grown from random seeds, each about brief.patch balls, never
// beside a patch of the same colour where it can be helped.
void growPatches(Canvas& cv, const std::function<bool(Vec2i)>& shape) {
  std::vector<Vec2i> open;
  for (Vec2i c : cv.cells())
    if (shape(c)) open.push_back(c);
  std::set<std::pair<int, int>> done;
  int32_t index = cv.dice().below(cv.brief().colours);
  for (size_t i = 0; i < open.size(); ++i) {
    size_t pick = i + static_cast<size_t>(cv.dice().below(static_cast<int32_t>(open.size() - i)));
    std::swap(open[i], open[pick]);
    Vec2i seed = open[i];
    if (done.count({seed.x, seed.y})) continue;
    index += 1 + cv.dice().below(cv.brief().colours - 1);
    std::vector<Vec2i> patch{seed};
    done.insert({seed.x, seed.y});
    for (size_t k = 0; k < patch.size() && static_cast<int32_t>(patch.size()) < cv.brief().patch; ++k)
      for (Vec2i n : {Vec2i{patch[k].x, patch[k].y + 1}, Vec2i{patch[k].x + 1, patch[k].y}, Vec2i{patch[k].x, patch[k].y - 1},
                      Vec2i{patch[k].x - 1, patch[k].y}}) {
        if (static_cast<int32_t>(patch.size()) >= cv.brief().patch) break;
        if (!shape(n) || !cv.inside(n) || done.count({n.x, n.y})) continue;
        patch.push_back(n);
        done.insert({n.x, n.y});
      }
    for (Vec2i c : patch) cv.set(c, cv.colour(index));
  }
}

// ---------------------------------------------------------------- classic families

LevelDesign bands(Canvas& cv) {
  int32_t height = 1 + cv.dice().below(cv.brief().patch >= 4 ? 2 : 1);
  float side = 2.0f + static_cast<float>(cv.dice().below(3));
  cv.paint([](Vec2i) { return true; },
           [&](Vec2i c) { return c.x / height + (std::fabs(across(c) - 5) > side ? 1 : 0); });
  cv.placeDragons(cv.lowSpots(), cv.brief().dragons);
  cv.scatterRandom();
  return cv.finish("bands");
}

LevelDesign blocks(Canvas& cv) {
  int32_t width = 2 + cv.dice().below(cv.brief().patch >= 4 ? 2 : 1);
  int32_t height = 1 + cv.dice().below(3);
  cv.paint([](Vec2i) { return true; },
           [&](Vec2i c) { return static_cast<int32_t>(std::fabs(across(c) - 5) + 0.5f) / width + c.x / height; });
  cv.placeDragons(cv.lowSpots(), cv.brief().dragons);
  cv.scatterRandom();
  return cv.finish("blocks");
}

// Wide at the top, one ball at the tip: a dragon sits at the tip and along the edges.
LevelDesign pyramid(Canvas& cv) {
  float h = static_cast<float>(cv.rows());
  auto shape = [&](Vec2i c) { return std::fabs(across(c) - 5) <= (h - static_cast<float>(c.x)) * 0.55f + 0.2f; };
  cv.paint(shape, [&](Vec2i c) { return c.x / 2 + (c.x % 2 == 0 && std::fabs(across(c) - 5) < 1 ? 1 : 0); });
  cv.placeDragons(cv.lowSpots(), cv.brief().dragons);
  std::vector<Vec2i> edges;
  for (Vec2i c : cv.cells())
    if (shape(c) && !shape({c.x + 1, c.y}) && c.x > 1 && across(c) < 5) edges.push_back(c);
  cv.placeBlockers(edges);
  cv.scatterRandom();
  return cv.finish("pyramid");
}

// Chains hang from a ceiling of two rows, each with a dragon at its end.
LevelDesign chains(Canvas& cv) {
  std::vector<int32_t> at = cv.brief().dragons >= 3 ? std::vector<int32_t>{1, 5, 9} : std::vector<int32_t>{2, 8};
  int32_t reach = cv.rows();
  auto onChain = [&](Vec2i c) {
    if (c.x < 2) return true;
    for (int32_t col : at)
      if (std::fabs(across(c) - static_cast<float>(col)) <= 0.75f) return c.x < reach - (col == 5 ? 2 : 0);
    return false;
  };
  cv.paint(onChain, [&](Vec2i c) { return c.x < 2 ? c.y / 3 : (c.x - 2) / 3 + static_cast<int32_t>(across(c)) / 4; });
  std::vector<Vec2i> ends;
  for (Vec2i c : cv.lowSpots()) ends.push_back(c);
  cv.placeDragons(ends, cv.brief().dragons);
  cv.scatterRandom();
  return cv.finish("chains");
}

// Dragons in cups of blockers: the player clears the colours above to drop the cup.
LevelDesign shield(Canvas& cv) {
  growPatches(cv, [](Vec2i) { return true; });
  cv.mirrorLeft();
  int32_t r = std::max(2, cv.rows() - 3);
  std::vector<Vec2i> spots{{r, 2}, {r, 5}, {r - 3, 4}, {r - 3, 1}};
  cv.placeDragons(spots, cv.brief().dragons);
  std::vector<Vec2i> cups;
  for (Vec2i c : cv.cells())
    if (cv.code(c) == kBaby) {
      bool odd = c.x % 2 == 1;
      int32_t left = odd ? c.y : c.y - 1;
      for (Vec2i n : {Vec2i{c.x + 1, left}, Vec2i{c.x + 1, left + 1}, Vec2i{c.x, c.y - 1}, Vec2i{c.x, c.y + 1}})
        cups.push_back(n);
    }
  cv.placeBlockers(cups);
  cv.scatterRandom();
  return cv.finish("shield");
}

LevelDesign mirrorPatches(Canvas& cv) {
  growPatches(cv, [](Vec2i) { return true; });
  cv.mirrorLeft();
  cv.placeDragons(cv.lowSpots(), cv.brief().dragons);
  std::vector<Vec2i> middle;
  for (Vec2i c : cv.cells())
    if (c.x == cv.rows() / 2) middle.push_back(c);
  cv.placeBlockers(middle);
  cv.scatterRandom();
  return cv.finish("patches");
}

// Hexagons of one colour around centres on a lattice; dragons in some centres.
LevelDesign diamonds(Canvas& cv) {
  std::vector<Vec2i> centres;
  for (int32_t r = 1; r < cv.rows(); r += 4)
    for (int32_t c : {2, 5, 8}) centres.push_back({r + (c == 5 ? 2 : 0), c});
  cv.paint([](Vec2i) { return true; }, [&](Vec2i c) {
    int32_t best = 0, bestSteps = 99;
    for (size_t i = 0; i < centres.size(); ++i)
      if (int32_t s = steps(c, centres[i]); s < bestSteps) {
        bestSteps = s;
        best = static_cast<int32_t>(i);
      }
    return bestSteps <= 1 ? best + 1 : 0;
  });
  std::vector<Vec2i> inner(centres.rbegin(), centres.rend());
  cv.placeDragons(inner, cv.brief().dragons);
  cv.scatterRandom();
  return cv.finish("diamonds");
}

// A ceiling with two legs down the sides and a keystone in the middle.
LevelDesign arch(Canvas& cv) {
  int32_t h = cv.rows();
  auto shape = [&](Vec2i c) {
    float off = std::fabs(across(c) - 5);
    return c.x < 3 || off >= 3.0f || (off <= 1.0f && c.x < h - 2);
  };
  cv.paint(shape, [&](Vec2i c) { return c.x < 3 ? static_cast<int32_t>(across(c) / 2) : c.x / 2 + (across(c) < 5 ? 0 : 1); });
  cv.mirrorLeft();
  cv.placeDragons(cv.lowSpots(), cv.brief().dragons);
  std::vector<Vec2i> ribs;
  for (Vec2i c : cv.cells())
    if (c.x == 2 && std::fabs(across(c) - 5) >= 2.0f) ribs.push_back(c);
  cv.placeBlockers(ribs);
  cv.scatterRandom();
  return cv.finish("arch");
}

// Stripes that meet in the middle, a chevron.
LevelDesign chevrons(Canvas& cv) {
  float width = static_cast<float>(1 + cv.dice().below(cv.brief().patch >= 3 ? 2 : 1));
  // Pointing down (a V) or up (a roof).
  float slope = cv.dice().chance(0.5f) ? 0.5f : -0.5f;
  cv.paint([](Vec2i) { return true; }, [&](Vec2i c) {
    return static_cast<int32_t>((std::fabs(across(c) - 5) * slope + static_cast<float>(c.x) + 6) / width);
  });
  cv.placeDragons(cv.lowSpots(), cv.brief().dragons);
  cv.scatterRandom();
  return cv.finish("chevrons");
}

// Rings of colour around a few centres.
LevelDesign honeycomb(Canvas& cv) {
  std::vector<Vec2i> centres{{cv.rows() / 2, 2}, {cv.rows() / 2, 8}, {cv.rows() - 2, 5}, {1, 5}};
  cv.paint([](Vec2i) { return true; }, [&](Vec2i c) {
    int32_t best = 99;
    for (Vec2i k : centres) best = std::min(best, steps(c, k));
    return best;
  });
  cv.placeDragons({centres[2], centres[0], centres[1]}, cv.brief().dragons);
  std::vector<Vec2i> rims;
  for (Vec2i c : cv.cells())
    if (steps(c, centres[0]) == 2) rims.push_back(c);
  cv.placeBlockers(rims);
  cv.scatterRandom();
  return cv.finish("honeycomb");
}

// ---------------------------------------------------------------- round families

std::vector<Vec2i> ringCells(const Canvas& cv, int32_t ring) {
  std::vector<Vec2i> found;
  for (Vec2i c : cv.cells())
    if (steps(c, kCentre) == ring) found.push_back(c);
  return found;
}

LevelDesign finishRound(Canvas& cv, const std::string& family) {
  cv.placeBlockers(ringCells(cv, cv.brief().size));
  cv.scatterRandom();
  return cv.finish(family);
}

LevelDesign rings(Canvas& cv) {
  cv.paint([](Vec2i c) { return !(c == kCentre); }, [](Vec2i c) { return steps(c, kCentre); });
  return finishRound(cv, "rings");
}

LevelDesign flower(Canvas& cv) {
  cv.paint([](Vec2i c) { return !(c == kCentre); }, [](Vec2i c) { return sector(c) % 3 + (steps(c, kCentre) > 2 ? 1 : 0); });
  return finishRound(cv, "flower");
}

LevelDesign spiral(Canvas& cv) {
  cv.paint([](Vec2i c) { return !(c == kCentre); }, [](Vec2i c) { return sector(c) + steps(c, kCentre); });
  return finishRound(cv, "spiral");
}

// A full core with six arms reaching out.
LevelDesign star(Canvas& cv) {
  auto shape = [](Vec2i c) {
    if (c == kCentre) return false;
    if (steps(c, kCentre) <= 2) return true;
    float a = std::atan2(down(kCentre) - down(c), across(c) - across(kCentre));
    float nearest = std::round(a / (kPi / 3)) * (kPi / 3);
    return std::fabs(a - nearest) < 0.2f;
  };
  cv.paint(shape, [](Vec2i c) { return steps(c, kCentre) <= 2 ? steps(c, kCentre) + 1 : sector(c); });
  return finishRound(cv, "star");
}

LevelDesign disc(Canvas& cv) {
  growPatches(cv, [](Vec2i c) { return !(c == kCentre); });
  cv.mirrorLeft();
  return finishRound(cv, "disc");
}

using Family = LevelDesign (*)(Canvas&);
const std::vector<Family>& families(GAME_MODE mode) {
  static const std::vector<Family> classic{bands,  blocks, pyramid,  chains,   shield,
                                           mirrorPatches, diamonds, arch, chevrons, honeycomb};
  static const std::vector<Family> round{rings, flower, spiral, star, disc};
  return mode == GAME_ROUND ? round : classic;
}

}  // namespace

int32_t familyCount(GAME_MODE mode) { return static_cast<int32_t>(families(mode).size()); }

LevelDesign designLevel(const DesignBrief& brief) {
  Dice dice(brief.seed);
  Canvas canvas(brief, dice);
  const std::vector<Family>& list = families(brief.mode);
  return list[static_cast<size_t>(brief.family) % list.size()](canvas);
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
