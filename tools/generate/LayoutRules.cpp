/*
 * Reads the level files into layouts, measures the set and words each rule it breaks. readLayouts
 * supplies the list, measureLayouts compares every pair in it, and brokenLayoutRules judges only
 * the resulting figures. Ball colours are dropped on reading, so two boards that differ in nothing
 * but colour count as the same layout. The functions share no state and hand everything on through
 * their results.
 */
#include "tools/generate/LayoutRules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "board/LevelFileParser.h"
#include "tools/generate/ShapeLibrary.h"

namespace bh::generate {

namespace {

using Cell = std::pair<int32_t, int32_t>;

// Any code not listed counts as a colour ball, 0 included, so the caller must leave out empty
// cells first.
CellKind kindOf(int code) {
  switch (code) {
    case 6: return CellKind::Dealt;
    case 7: return CellKind::Baby;
    case 8: return CellKind::Dad;
    case 9: return CellKind::Blocker;
    default: return CellKind::Colour;
  }
}

// The mirror image of a round cell about the dad dragon, which stands on an odd row.
Cell mirroredRound(Cell c) {
  // Doubling the centre and taking off the cell's position reflects it; an odd row then loses its
  // half-ball shift to give a column again. In the dad dragon's own row, the cell one to its right
  // lands one to its left.
  float x = 2 * across(kCentre) - across({c.first, c.second}) - (c.first % 2 == 1 ? 0.5f : 0.0f);
  return {c.first, static_cast<int32_t>(std::lround(x))};
}

}  // namespace

std::vector<LevelLayout> readLayouts(const std::string& assets, std::string* error) {
  std::vector<LevelLayout> layouts;
  for (int32_t n = 1;; ++n) {
    std::filesystem::path path = std::filesystem::path(assets) / "Levels" / (std::to_string(n) + ".txt");
    std::ifstream in(path);
    // The first missing number ends the reading, so files after a gap in the numbering are not
    // read.
    if (!in) break;
    std::ostringstream text;
    text << in.rdbuf();
    LevelFile file = LevelFileParser{}.parse(text.str());
    if (!file.ok) {
      *error = path.string() + " line " + std::to_string(file.errorLine) + ": " + file.error;
      // One file that does not parse discards the layouts read before it, so the caller gets an
      // empty list along with the error.
      return {};
    }
    LevelLayout l;
    l.level = n;
    l.mode = file.mode.value_or(GAME_CLASSIC);
    // A round board shows only the table's first 30 rows.
    size_t rows = l.mode == GAME_ROUND ? std::min<size_t>(30, file.table.size()) : file.table.size();
    for (size_t r = 0; r < rows; ++r)
      for (size_t c = 0; c < file.table[r].size(); ++c)
        if (file.table[r][c] != 0) l.cells[{static_cast<int32_t>(r), static_cast<int32_t>(c)}] = kindOf(file.table[r][c]);
    layouts.push_back(std::move(l));
  }
  return layouts;
}

// Divides by the cells occupied in either layout, not by one layout's size. Two layouts of 10
// cells with 9 alike have 11 occupied between them and share 9 / 11, about 0.82, which is under
// kNearShare. A cell filled in both with different kinds counts in the divisor only.
double sharedShare(const LevelLayout& a, const LevelLayout& b) {
  if (a.mode != b.mode) return 0;
  size_t same = 0, either = a.cells.size();
  for (const auto& [cell, kind] : b.cells) {
    auto it = a.cells.find(cell);
    if (it == a.cells.end()) either += 1;
    else if (it->second == kind) same += 1;
  }
  // Two empty layouts of one mode count as fully alike, which also avoids dividing by zero.
  return either == 0 ? 1 : static_cast<double>(same) / static_cast<double>(either);
}

double filledShare(const LevelLayout& layout) {
  // Starting at -1 leaves an empty layout with no rows, hence no room and a share of 0. Empty rows
  // above the lowest ball do count as room.
  int32_t lowest = -1;
  for (const auto& entry : layout.cells) lowest = std::max(lowest, entry.first.first);
  // Odd rows hold one ball fewer between the walls.
  double room = 0;
  for (int32_t r = 0; r <= lowest; ++r) room += r % 2 == 1 ? kColumns - 1 : kColumns;
  return room == 0 ? 0 : static_cast<double>(layout.cells.size()) / room;
}

std::vector<Cell> outline(const LevelLayout& layout) {
  std::vector<Cell> cells, mirror;
  for (const auto& entry : layout.cells) {
    cells.push_back(entry.first);
    mirror.push_back(mirroredRound(entry.first));
  }
  // Reflection reverses the order within a row, so both lists must be sorted before they can be
  // compared. The smaller one then stands for the shape whichever way round it was drawn.
  std::sort(cells.begin(), cells.end());
  std::sort(mirror.begin(), mirror.end());
  return std::min(cells, mirror);
}

LayoutFigures measureLayouts(const std::vector<LevelLayout>& layouts) {
  LayoutFigures f;
  std::set<std::vector<Cell>> outlines;
  for (size_t i = 0; i < layouts.size(); ++i) {
    const LevelLayout& a = layouts[i];
    f.levels += 1;
    if (a.mode == GAME_ROUND) {
      f.round += 1;
      outlines.insert(outline(a));
    } else {
      f.classic += 1;
      if (filledShare(a) < kOpenShare) f.openClassic += 1;
    }
    if (std::any_of(a.cells.begin(), a.cells.end(), [](const auto& e) { return e.second == CellKind::Dealt; }))
      f.dealtLevels += 1;
    // Starting after i visits each pair once. An identical pair goes to the repeats and not to the
    // near pairs as well; three identical levels give three repeats.
    for (size_t j = i + 1; j < layouts.size(); ++j) {
      const LevelLayout& b = layouts[j];
      if (a.mode == b.mode && a.cells == b.cells) f.repeats.push_back({a.level, b.level});
      else if (sharedShare(a, b) >= kNearShare) f.nearPairs.push_back({a.level, b.level});
    }
  }
  f.roundOutlines = static_cast<int32_t>(outlines.size());
  return f;
}

std::vector<std::string> brokenLayoutRules(const LayoutFigures& f) {
  std::vector<std::string> broken;
  for (auto [a, b] : f.repeats)
    broken.push_back("levels " + std::to_string(a) + " and " + std::to_string(b) + " have the same layout");
  if (static_cast<int32_t>(f.nearPairs.size()) > kMostNearPairs)
    broken.push_back(std::to_string(f.nearPairs.size()) + " pairs of levels share 90 % of their cells, at most " +
                     std::to_string(kMostNearPairs) + " may");
  // A set without round levels is exempt from the outline rule.
  if (f.round > 0 && f.roundOutlines < kFewestRoundOutlines)
    broken.push_back("the round levels have " + std::to_string(f.roundOutlines) + " outlines, at least " +
                     std::to_string(kFewestRoundOutlines) + " are needed");
  // Multiplying keeps the test in whole numbers: of 10 classic levels, 3 open ones fail (9 < 10)
  // and 4 pass.
  if (f.openClassic * 3 < f.classic)
    broken.push_back(std::to_string(f.openClassic) + " of " + std::to_string(f.classic) +
                     " classic levels are open shapes, at least a third must be");
  if (f.dealtLevels > kMostDealtLevels)
    broken.push_back(std::to_string(f.dealtLevels) + " levels deal their colours at random, at most " +
                     std::to_string(kMostDealtLevels) + " may");
  return broken;
}

}  // namespace bh::generate
