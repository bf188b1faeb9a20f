/*
 * Turns a family name, a size and a variant number into a silhouette on the hexagonal ball table:
 * a test that says which cells hold a ball, plus lists of cells for dragons, for blockers and for
 * balls that must keep a colour. makeShape sends the request to one of two builders, one measuring
 * from the ceiling and one around the centre cell. Both work in ball widths, so a cell goes
 * through across and down before any geometry is tested. The tests are closures kept in the Shape
 * and run after the builder has returned, which is why they capture by value.
 */
#include "tools/generate/ShapeLibrary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/HexGrid.h"

namespace bh::generate {

namespace {

// About half the square root of three. A neighbour in the next row is half a ball across and this
// much down, and hypot(0.5, 0.866) is 1, so all six neighbours lie one ball width away.
constexpr float kRowHeight = 0.866f;

// A point in ball widths: x across, y down.
struct P {
  float x = 0, y = 0;
};
using Stroke = std::pair<P, P>;

// In a cell, x is the row and y the column, the reverse of P: cell {1, 2} becomes the point (2.5,
// 0.866).
P at(Vec2i c) { return {across(c), down(c)}; }
// A point given by its column position and its row, as a designer counts them.
P rc(float x, float row) { return {x, row * kRowHeight}; }

// Projects the point onto the stroke and clamps the foot to its ends, so past an end the distance
// is to that end point and strokes have round caps. len is the squared length; a stroke of no
// length is treated as a point, which avoids dividing by zero.
float distanceToStroke(P p, const Stroke& s) {
  float vx = s.second.x - s.first.x, vy = s.second.y - s.first.y;
  float wx = p.x - s.first.x, wy = p.y - s.first.y;
  float len = vx * vx + vy * vy;
  float t = len > 0 ? std::clamp((wx * vx + wy * vy) / len, 0.0f, 1.0f) : 0.0f;
  return std::hypot(wx - t * vx, wy - t * vy);
}

// The width is the reach to either side of a stroke's middle line, not its full breadth.
bool onStrokes(Vec2i c, const std::vector<Stroke>& strokes, float width) {
  return std::any_of(strokes.begin(), strokes.end(), [&](const Stroke& s) { return distanceToStroke(at(c), s) <= width; });
}

// A polyline as strokes.
std::vector<Stroke> path(const std::vector<P>& points) {
  std::vector<Stroke> s;
  for (size_t i = 1; i < points.size(); ++i) s.push_back({points[i - 1], points[i]});
  return s;
}

// Lists cells row by row from the left. Odd rows sit half a ball right and have one cell fewer, so
// three rows give 11 + 10 + 11 = 32 cells.
std::vector<Vec2i> allCells(int32_t rows) {
  std::vector<Vec2i> cells;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < kColumns; ++c)
      if (!(r % 2 == 1 && c == kColumns - 1)) cells.push_back({r, c});
  return cells;
}

// The lowest cells of the shape, one per column run, nearest the given column first.
std::vector<Vec2i> lowestCells(const Shape& s, int32_t rows, float towards) {
  std::vector<Vec2i> ends;
  // A cell is an end when both cells under it are empty: the same column and the one to its right
  // below an odd row, the same column and the one to its left below an even row. Row 0 never
  // counts. For column 0 of an even row this asks about column -1, so a holds test must accept
  // positions off the table.
  for (Vec2i c : allCells(rows))
    if (s.holds(c) && c.x > 0 && !s.holds({c.x + 1, c.y}) && !s.holds({c.x + 1, c.y + (c.x % 2 == 1 ? 1 : -1)}))
      ends.push_back(c);
  // Depth comes first and nearness to the column only settles ties within a row. Cells equally
  // near keep their left to right order because the sort is stable.
  std::stable_sort(ends.begin(), ends.end(), [&](Vec2i a, Vec2i b) {
    if (a.x != b.x) return a.x > b.x;
    return std::fabs(across(a) - towards) < std::fabs(across(b) - towards);
  });
  return ends;
}

// With nothing to choose from, draw is not called at all.
int32_t pick(const std::function<int32_t(int32_t)>& draw, int32_t n) { return n <= 1 ? 0 : draw(n); }

// ------------------------------------------------------------------ classic shapes

Shape classic(const std::string& family, int32_t h, int32_t v, const std::function<int32_t(int32_t)>& draw) {
  Shape s;
  s.name = family;
  // h counts rows, so the lowest row of the shape is h - 1.
  float last = static_cast<float>(h - 1);
  if (family == "wall") {
    s.holds = [h](Vec2i c) { return c.x < h; };
  } else if (family == "honeycomb") {
    // A wall with holes in a lattice: what hangs between the holes drops in pieces.
    float shift = static_cast<float>(v % 3);
    // Hole centres lie on even rows, midway between two balls. A radius of 1.1 therefore takes
    // four cells: around (1.5, row 2) it removes columns 1 and 2 of row 2 and column 1 of rows 1
    // and 3. Rows of holes are four apart, and every other one is moved two balls sideways.
    s.holds = [=](Vec2i c) {
      if (c.x >= h) return false;
      for (float row = 2; row < static_cast<float>(h) - 1; row += 4)
        for (float x = 1.5f + shift + (static_cast<int32_t>(row) % 8 == 2 ? 0 : 2); x < 10; x += 4)
          if (std::hypot(across(c) - x, (static_cast<float>(c.x) - row) * kRowHeight) < 1.1f) return false;
      return true;
    };
  } else if (family == "pyramid") {
    // Wide at the ceiling, a tip that need not be in the middle.
    float apex = 5.0f + static_cast<float>((v % 5) - 2) * 1.5f;
    // Measured to the farther wall, so the ceiling row is full wherever the tip is. With v = 0 the
    // apex is 2 and half is 8.5, which covers column 10, eight balls away.
    float half = std::max(apex, 10 - apex) + 0.5f;
    s.holds = [=](Vec2i c) {
      return c.x < h && std::fabs(across(c) - apex) <= half * (static_cast<float>(h - c.x) / static_cast<float>(h)) + 0.3f;
    };
    // Left empty, so the fallback at the end of this function takes the lowest cells instead.
    s.dragonSpots = {};
  } else if (family == "chains") {
    int32_t ceiling = 1 + v % 2;
    // At least two chains, which keeps the division by n - 1 below from being by zero.
    int32_t n = 2 + v % 3;
    std::vector<std::pair<float, float>> chains;  // column, last row
    for (int32_t i = 0; i < n; ++i) {
      float x = 1.0f + 8.0f * static_cast<float>(i) / static_cast<float>(n - 1);
      // The lower bound makes even the shortest chain hang clear of the ceiling rows.
      float end = static_cast<float>(std::max(ceiling + 2, h - 1 - pick(draw, std::max(1, h / 2))));
      // Rounding puts the chain on a whole column, where a reach of 0.5 gives one ball in even
      // rows and two in odd ones. Four chains land on 1, 4, 6 and 9.
      chains.push_back({std::round(x), end});
    }
    s.holds = [=](Vec2i c) {
      if (c.x < ceiling) return true;
      for (auto [x, end] : chains)
        if (std::fabs(across(c) - x) <= 0.5f && static_cast<float>(c.x) <= end) return true;
      return false;
    };
  } else if (family == "pillars") {
    // Stalactites of two balls' width at uneven lengths.
    int32_t n = 3 + v % 2;
    std::vector<std::pair<float, float>> posts;
    for (int32_t i = 0; i < n; ++i) {
      float x = 1.0f + 8.0f * static_cast<float>(i) / static_cast<float>(n - 1);
      posts.push_back({x, static_cast<float>(std::max(3, h - 1 - pick(draw, h / 2 + 1)))});
    }
    s.holds = [=](Vec2i c) {
      if (c.x == 0) return true;
      for (auto [x, end] : posts)
        if (std::fabs(across(c) - x) <= 1.0f && static_cast<float>(c.x) <= end) return true;
      return false;
    };
  } else if (family == "bridge") {
    // The two remainders move the legs independently, giving nine pairs: the left leg stands at 1
    // to 3 and the right one at 9 down to 7.
    float left = 1.0f + static_cast<float>(v % 3), right = 9.0f - static_cast<float>((v / 3) % 3);
    int32_t deck = h - 3;
    s.holds = [=](Vec2i c) {
      if (c.x < 2) return true;
      if (c.x >= deck && c.x < h) return across(c) >= left - 1.5f && across(c) <= right + 1.5f;
      return std::fabs(across(c) - left) <= 0.75f || std::fabs(across(c) - right) <= 0.75f;
    };
    // The middle of the deck's lowest row comes first, then a cell just inside each leg. With legs
    // at 1 and 9 the columns are 5, 2 and 8.
    s.dragonSpots = {{h - 1, static_cast<int32_t>((left + right) / 2)}, {h - 1, static_cast<int32_t>(left) + 1},
                     {h - 1, static_cast<int32_t>(right) - 1}};
  } else if (family == "letters") {
    const char* letters = "TYVWMHUNXKEZLJ";
    // The divisor must match the number of letters in the string, and the variant must not be
    // negative, or the index leaves the string. J has no case of its own and is drawn by the
    // default.
    char letter = letters[v % 14];
    float m = last / 2;
    std::vector<Stroke> st;
    auto add = [&](std::vector<P> p) {
      for (const Stroke& k : path(p)) st.push_back(k);
    };
    switch (letter) {
      case 'T': add({rc(0.5f, 0), rc(9.5f, 0)}); add({rc(5, 0), rc(5, last)}); break;
      case 'Y': add({rc(1, 0), rc(5, m), rc(9, 0)}); add({rc(5, m), rc(5, last)}); break;
      case 'V': add({rc(1, 0), rc(5, last), rc(9, 0)}); break;
      case 'W': add({rc(0.5f, 0), rc(2.8f, last), rc(5, m * 0.6f), rc(7.2f, last), rc(9.5f, 0)}); break;
      case 'M': add({rc(1, last), rc(1, 0), rc(5, m), rc(9, 0), rc(9, last)}); break;
      case 'H': add({rc(1, 0), rc(1, last)}); add({rc(9, 0), rc(9, last)}); add({rc(1, m), rc(9, m)}); break;
      case 'U': add({rc(1, 0), rc(1, last), rc(9, last), rc(9, 0)}); break;
      case 'N': add({rc(1, last), rc(1, 0), rc(9, last), rc(9, 0)}); break;
      case 'X': add({rc(1, 0), rc(9, last)}); add({rc(9, 0), rc(1, last)}); break;
      case 'K': add({rc(2, 0), rc(2, last)}); add({rc(9, 0), rc(2, m), rc(9, last)}); break;
      case 'E': add({rc(9, 0), rc(2, 0), rc(2, last), rc(9, last)}); add({rc(2, m), rc(7, m)}); break;
      case 'Z': add({rc(1, 0), rc(9, 0), rc(1, last), rc(9, last)}); break;
      case 'L': add({rc(2, 0), rc(2, last), rc(9, last)}); break;
      default: add({rc(3, 0), rc(9, 0)}); add({rc(7, 0), rc(7, last), rc(4, last), rc(2, last - 2)}); break;
    }
    s.name = std::string("letter ") + letter;
    // A reach just under one ball keeps upright strokes thin: the stem of the T at 5 takes only
    // column 5 in even rows and the balls at 4.5 and 5.5 in odd rows.
    s.holds = [=](Vec2i c) { return c.x < h && onStrokes(c, st, 0.95f); };
  } else if (family == "cages") {
    // Dragons in rings of blockers, each hung from the ceiling by one colour stem.
    int32_t n = 1 + v % 3;
    std::vector<Vec2i> centres;
    for (int32_t i = 0; i < n; ++i) {
      int32_t col = n == 1 ? 5 : 2 + (6 * i) / (n - 1);
      // The floor of 4 keeps the ring's top at row 3 or lower, under the two ceiling rows.
      int32_t row = std::max(4, h - 2 - pick(draw, 3));
      if (row % 2 == 1 && col == kColumns - 1) col -= 1;
      centres.push_back({row, col});
    }
    s.holds = [=](Vec2i c) {
      if (c.x < 2) return true;
      for (Vec2i k : centres) {
        if (HexGrid::steps(c, k) <= 1) return true;
        // The stem stops two rows above the centre, where it meets the top of the ring.
        if (c.x < k.x - 1 && std::fabs(across(c) - across(k)) <= 0.5f) return true;
      }
      return false;
    };
    for (Vec2i k : centres) {
      s.dragonSpots.push_back(k);
      // Cells beside and below the dragon become blockers; the two above it stay colour, so the
      // stem's way in is not sealed. One row more than h is scanned because the floor on the
      // centre row can push the ring down: with h = 5 the centre is row 4 and the ring ends in row
      // 5.
      for (Vec2i n2 : allCells(h + 1))
        if (HexGrid::steps(n2, k) == 1 && n2.x >= k.x) s.blockerSpots.push_back(n2);
      for (Vec2i n2 : allCells(h + 1))
        if (HexGrid::steps(n2, k) == 1 && n2.x < k.x) s.keepColour.push_back(n2);
    }
  } else if (family == "staircase") {
    // A ceiling that steps down from one wall to the other.
    bool rightDeep = v % 2 == 0;
    float steps = static_cast<float>(2 + v % 3);
    s.holds = [=](Vec2i c) {
      // Distance from the shallow wall, so one formula serves both directions.
      float a = rightDeep ? across(c) : 10 - across(c);
      // With three steps and h = 9 each tread is 3.5 balls wide and the depths are 1, 5 and 9, the
      // last cut to row 8 by the test on h. Dividing 10.5 rather than 10 keeps the far wall in the
      // last step instead of starting another.
      float depth = 1 + std::floor(a / (10.5f / steps)) * (last / (steps - 1));
      return c.x < h && static_cast<float>(c.x) <= depth;
    };
    s.name = "staircase";
  } else if (family == "hourglass") {
    float x0 = 5.0f + static_cast<float>((v % 3) - 1) * 1.5f;
    int32_t top = 1 + v % 2, waist = top + 2;
    s.holds = [=](Vec2i c) {
      if (c.x >= h) return false;
      if (c.x <= top) return true;
      float off = std::fabs(across(c) - x0);
      if (c.x <= waist) return off <= 1.0f;
      // The lower bulb is an ellipse centred between the waist and the bottom. With h = 12 and
      // waist 3, mid is 7.5 and half is 5, so rows 4 and 11 both reach about 3.3 balls from the
      // axis.
      float mid = static_cast<float>(waist + h) / 2, half = static_cast<float>(h - waist) / 2 + 0.5f;
      return off <= 3.8f * std::sqrt(std::max(0.0f, 1 - std::pow((static_cast<float>(c.x) - mid) / half, 2.0f))) + 0.6f;
    };
    // The neck carries the whole lower bulb, so all its cells are reserved for colour balls.
    for (int32_t r = top + 1; r <= waist; ++r)
      for (int32_t col = 0; col < kColumns; ++col)
        if (std::fabs(across({r, col}) - x0) <= 1.0f) s.keepColour.push_back({r, col});
    s.dragonSpots = {{h - 2, static_cast<int32_t>(x0)}, {h - 3, static_cast<int32_t>(x0) - 2},
                     {h - 3, static_cast<int32_t>(x0) + 2}};
  } else if (family == "jellyfish") {
    int32_t dome = std::max(2, h / 3);
    int32_t n = 3 + v % 2;
    std::vector<float> ends;
    for (int32_t i = 0; i < n; ++i) ends.push_back(static_cast<float>(std::max(dome + 2, h - 1 - pick(draw, 3))));
    s.holds = [=](Vec2i c) {
      if (c.x >= h) return false;
      float off = std::fabs(across(c) - 5);
      // The dome narrows from 5.2 at the ceiling to 3.2 at its last row. It is at least two rows
      // deep, so the division is sound even for a small h.
      if (c.x <= dome) return off <= 5.2f - static_cast<float>(c.x) * 2.0f / static_cast<float>(dome);
      for (int32_t i = 0; i < n; ++i) {
        float x = 2.0f + 6.0f * static_cast<float>(i) / static_cast<float>(n - 1) +
                  0.7f * std::sin(static_cast<float>(c.x) * 1.3f + static_cast<float>(i));
        // Balls in a row are one apart, so a reach slightly over 0.5 finds at least one in each
        // row wherever the sway puts the tentacle.
        if (std::fabs(across(c) - x) <= 0.55f && static_cast<float>(c.x) <= ends[static_cast<size_t>(i)]) return true;
      }
      return false;
    };
  } else if (family == "zigzag") {
    bool flip = v % 2 == 1;
    auto fx = [flip](float x) { return flip ? 10 - x : x; };
    std::vector<Stroke> st = path({rc(fx(0.5f), 0), rc(fx(8.5f), last / 3), rc(fx(1.5f), last * 2 / 3), rc(fx(8.5f), last)});
    // At a reach of 1.1 this stroke fills rows 0 and 1, since row 1 is 0.866 away, and the zigzag
    // hangs from a full ceiling.
    st.push_back({rc(0, 0), rc(10, 0)});
    s.holds = [=](Vec2i c) { return c.x < h && onStrokes(c, st, 1.1f); };
  } else if (family == "tree") {
    // Hung upside down: a trunk from the ceiling with branches reaching down and out.
    float x0 = 5.0f + static_cast<float>((v % 3) - 1);
    std::vector<Stroke> st{{rc(x0, 0), rc(x0, last)}, {rc(2, 0), rc(8, 0)}};
    // A pair of branches every three rows. Odd variants start the right one 1.5 rows lower, so the
    // branches alternate instead of facing each other.
    for (float r = 1.5f; r < last - 1; r += 3) {
      st.push_back({rc(x0, r), rc(x0 - 3.8f, r + 2.5f)});
      st.push_back({rc(x0, r + (v % 2 == 0 ? 0 : 1.5f)), rc(x0 + 3.8f, r + 2.5f + (v % 2 == 0 ? 0 : 1.5f))});
    }
    s.holds = [=](Vec2i c) { return c.x < h && onStrokes(c, st, 0.7f); };
  } else if (family == "net") {
    int32_t gap = 3 + v % 2;
    s.holds = [=](Vec2i c) {
      if (c.x >= h) return false;
      if (c.x % gap == 0) return true;
      float a = across(c);
      return std::fabs(a - 1) <= 0.5f || std::fabs(a - 5) <= 0.5f || std::fabs(a - 9) <= 0.5f;
    };
  } else if (family == "curtain") {
    // Solid down to a wavy hem.
    float phase = static_cast<float>(v) * 1.1f;
    float freq = 0.45f + 0.15f * static_cast<float>(v % 3);
    s.holds = [=](Vec2i c) {
      // The sine swings the hem between a tenth of the depth and all of it; with last = 10 that is
      // row 1 to row 10. The lower bound below keeps rows 0 and 1 whole in shallow shapes too.
      float hem = last * 0.55f + last * 0.45f * std::sin(across(c) * freq + phase);
      return c.x < h && static_cast<float>(c.x) <= std::max(1.0f, hem);
    };
  } else if (family == "diamonds") {
    int32_t cols = 1 + v % 2;
    s.holds = [=](Vec2i c) {
      if (c.x >= h) return false;
      if (c.x == 0) return true;
      for (int32_t k = 0; k < cols; ++k) {
        float x = cols == 1 ? 5.0f : 2.5f + 5.0f * static_cast<float>(k);
        for (float row = 2; row < static_cast<float>(h); row += 4)
          if (std::fabs(across(c) - x) / 2.6f + std::fabs(static_cast<float>(c.x) - row) / 2.1f <= 1.0f) return true;
      }
      return false;
    };
  } else if (family == "gate") {
    // Deep curtains at the sides, a shallow lintel between them.
    float gapHalf = 1.5f + static_cast<float>(v % 3);
    float centre = 5.0f + static_cast<float>((v / 3) % 3 - 1) * 1.5f;
    s.holds = [=](Vec2i c) {
      if (c.x >= h) return false;
      return c.x < 2 || std::fabs(across(c) - centre) > gapHalf;
    };
    // Row 1 is the lintel's lower row. Centres 3.5 and 6.5 truncate to columns 3 and 6, which in
    // an odd row sit exactly at 3.5 and 6.5.
    s.dragonSpots = {{1, static_cast<int32_t>(centre)}};
  } else if (family == "bank") {
    // A dragon in a pocket against the wall, behind a long pillar: the way in is off the wall.
    bool right = v % 2 == 1;
    // Mirrors the position, so the tests below are written once for a pocket at the left wall.
    auto fx = [right](float a) { return right ? 10 - a : a; };
    s.holds = [=](Vec2i c) {
      if (c.x >= h) return false;
      float a = fx(across(c));
      if (c.x < 2) return true;
      if (a <= 1.5f) return c.x <= 4;
      if (a >= 2.0f && a <= 4.0f) return true;
      return a >= 7.5f && c.x <= 3;
    };
    // Row 4 is the pocket's last row and is even, so column 10 exists there for the mirrored form.
    s.dragonSpots = {{4, right ? 10 : 0}, {4, right ? 9 : 1}};
  } else if (family == "shelf") {
    // A double shelf of blockers on two colour posts: two rows a lightning ball clears.
    int32_t top = std::max(3, h - 2);
    s.holds = [=](Vec2i c) {
      if (c.x >= h) return false;
      if (c.x < 2) return true;
      if (c.x >= top) return true;
      return std::fabs(across(c) - 1) <= 0.5f || std::fabs(across(c) - 9) <= 0.5f;
    };
    for (Vec2i c : allCells(h))
      if (c.x >= top) {
        // Shelf cells in line with the posts stay colour, which carries each post down through
        // both rows of blockers.
        bool post = std::fabs(across(c) - 1) <= 0.5f || std::fabs(across(c) - 9) <= 0.5f;
        (post ? s.keepColour : s.blockerSpots).push_back(c);
      }
    s.dragonSpots = {{h - 1, 3}, {h - 1, 7}, {h - 2, 5}};
  } else if (family == "nest") {
    // A dragon deep in a clump of blockers that hangs by one colour stem: a bomb's reach.
    int32_t n = 1 + v % 2;
    std::vector<Vec2i> centres;
    // Three rows up from h, so a clump of two steps around it ends exactly in the last row.
    for (int32_t i = 0; i < n; ++i) centres.push_back({h - 3, n == 1 ? 5 : 2 + 6 * i});
    s.holds = [=](Vec2i c) {
      if (c.x >= h) return false;
      if (c.x < 2) return true;
      for (Vec2i k : centres) {
        if (HexGrid::steps(c, k) <= 2) return true;
        if (c.x < k.x - 2 && std::fabs(across(c) - across(k)) <= 0.5f) return true;
      }
      return false;
    };
    for (Vec2i k : centres) {
      s.dragonSpots.push_back(k);
      // The clump's top row, where the stem joins, stays colour; the rest of the two rings around
      // the dragon are blockers.
      for (Vec2i c : allCells(h))
        if (HexGrid::steps(c, k) >= 1 && HexGrid::steps(c, k) <= 2) (c.x < k.x - 1 ? s.keepColour : s.blockerSpots).push_back(c);
    }
  } else if (family == "column") {
    // A dragon up under the ceiling at the head of a column of blockers: a fire ball's line.
    s.holds = [=](Vec2i c) {
      if (c.x >= h) return false;
      float a = across(c);
      return c.x < 2 || std::fabs(a - 5) <= 0.5f || (a <= 2.0f && c.x < h - 2) || (a >= 8.0f && c.x < h - 2);
    };
    for (Vec2i c : allCells(h))
      if (c.x >= 3 && std::fabs(across(c) - 5) <= 0.5f) s.blockerSpots.push_back(c);
    s.dragonSpots = {{2, 5}};
  } else {  // arch
    // A name that matches no family above also ends up here, keeping its own name in the Shape.
    s.holds = [=](Vec2i c) {
      float off = std::fabs(across(c) - 5);
      return c.x < h && (c.x < 3 || off >= 3.0f || (off <= 1.0f && c.x < h - 2));
    };
    for (Vec2i c : allCells(3))
      if (c.x == 2 && std::fabs(across(c) - 5) >= 2.0f) s.blockerSpots.push_back(c);
  }
  // Serves the families that set no spots of their own. A shape of one row still gets none, as row
  // 0 is never an end.
  if (s.dragonSpots.empty()) s.dragonSpots = lowestCells(s, h, 5.0f);
  return s;
}

// ------------------------------------------------------------------ round shapes

struct Polar {
  float x, y, r, a;  // across and up from the dad dragon, ball widths; angle in radians
};

// Rows count downwards, so y is flipped to make angles run anticlockwise. The centre is in an odd
// row and lies at 5.5 across, not 5.
Polar polar(Vec2i c) {
  float x = across(c) - across(kCentre), y = down(kCentre) - down(c);
  return {x, y, std::hypot(x, y), std::atan2(y, x)};
}

// The shorter way round, from 0 to pi, whatever turn the inputs are on: 3.0 and -3.0 are about
// 0.28 apart. Callers multiply it by the radius to get an arc length, which keeps spokes equally
// wide from centre to rim.
float angleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 2 * kPi);
  return d > kPi ? 2 * kPi - d : d;
}

// Rotates a point about the dad dragon by the angle.
std::pair<float, float> turned(const Polar& p, float angle) {
  // Turns by minus the angle, so a point lying in that direction lands on the positive x axis.
  // Families can then be described as if they pointed right.
  float c = std::cos(angle), s = std::sin(angle);
  return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

Shape roundShape(const std::string& family, int32_t size, int32_t v, const std::function<int32_t(int32_t)>& draw) {
  Shape s;
  s.name = family;
  // The extra 0.3 takes in balls exactly size widths away despite rounding.
  float R = static_cast<float>(size) + 0.3f;
  // Variants 0 to 5 turn by 60 degrees each and those from 6 add 30, so 7 gives 90 degrees.
  float phi = static_cast<float>(v % 6) * kPi / 3 + (v >= 6 ? kPi / 6 : 0);
  // The centre cell and its six neighbours, which lie at distance 1. Families whose outline could
  // miss the middle add it so that the shape stays joined there.
  auto core = [](const Polar& p) { return p.r <= 1.1f; };
  std::function<bool(const Polar&)> f;
  if (family == "disc") {
    f = [=](const Polar& p) { return p.r <= R; };
  } else if (family == "hexagon") {
    f = [=](const Polar&) { return true; };
    s.holds = [=](Vec2i c) { return HexGrid::steps(c, kCentre) <= size; };
  } else if (family == "ring") {
    int32_t spokes = 2 + v % 3;
    f = [=](const Polar& p) {
      if (core(p) || (p.r <= R && p.r >= R - 1.2f)) return true;
      for (int32_t k = 0; k < spokes; ++k)
        if (angleGap(p.a, phi + 2 * kPi * static_cast<float>(k) / static_cast<float>(spokes)) * p.r <= 0.6f && p.r <= R)
          return true;
      return false;
    };
  } else if (family == "flower") {
    float petals = static_cast<float>(3 + v % 4);
    // Here phi shifts the wave, so the flower turns by phi divided by the petals. The petal count
    // must be whole for the outline to meet itself where the angle jumps from pi to -pi.
    f = [=](const Polar& p) { return core(p) || p.r <= R * (0.62f + 0.38f * std::cos(petals * p.a + phi)); };
  } else if (family == "spiral") {
    int32_t arms = 1 + v % 3;
    float twist = v % 2 == 0 ? 0.9f : -0.9f;
    f = [=](const Polar& p) {
      if (p.r <= 1.6f) return true;
      if (p.r > R) return false;
      for (int32_t k = 0; k < arms; ++k)
        if (angleGap(p.a, phi + p.r * twist + 2 * kPi * static_cast<float>(k) / static_cast<float>(arms)) * p.r <= 0.9f)
          return true;
      return false;
    };
  } else if (family == "star") {
    float points = static_cast<float>(3 + v % 4);
    f = [=](const Polar& p) {
      if (p.r <= 1.7f) return true;
      if (p.r > R) return false;
      float sector = 2 * kPi / points;
      // fmod keeps the sign of its first argument, so ten full turns are added to keep it
      // positive. The next line folds the result into the distance from the nearest point's axis.
      float off = std::fmod(p.a - phi + 20 * kPi, sector);
      off = std::min(off, sector - off);
      return off * p.r <= 0.75f + 0.5f * (R - p.r) / R;
    };
  } else if (family == "crescent") {
    f = [=](const Polar& p) {
      float bx = std::cos(phi) * R * 0.75f, by = std::sin(phi) * R * 0.75f;
      // The bite is centred 0.75 R out with radius 0.8 R, so it swallows the middle; without the
      // core the crescent would have nothing around the centre cell.
      return core(p) || (p.r <= R && std::hypot(p.x - bx, p.y - by) > R * 0.8f);
    };
  } else if (family == "offcentre") {
    // The shift is at most 0.55 R for draws of 0 to 2, less than the disc's 0.85 R, so the centre
    // stays inside.
    float d = R * (0.35f + 0.1f * static_cast<float>(pick(draw, 3)));
    f = [=](const Polar& p) {
      return core(p) || std::hypot(p.x - std::cos(phi) * d, p.y - std::sin(phi) * d) <= R * 0.85f;
    };
  } else if (family == "broken") {
    int32_t gaps = 2 + v % 3;
    f = [=](const Polar& p) {
      if (p.r <= 2.2f) return true;
      // Between the inner disc and the outer band only one spoke is filled. It lies midway between
      // the first two gaps, so it meets the band and not an opening.
      if (p.r > R || p.r < R - 1.3f) return angleGap(p.a, phi + kPi / static_cast<float>(gaps)) * p.r <= 0.6f && p.r <= R;
      for (int32_t k = 0; k < gaps; ++k)
        if (angleGap(p.a, phi + 2 * kPi * static_cast<float>(k) / static_cast<float>(gaps)) * p.r <= 0.9f) return false;
      return true;
    };
  } else if (family == "triangle") {
    f = [=](const Polar& p) {
      auto [x, y] = turned(p, phi);
      // An equilateral triangle around the dad dragon, one corner along the turn.
      for (int32_t k = 0; k < 3; ++k) {
        // Directions of the three sides, each 0.5 R from the centre, which puts the corners at R.
        // The first side faces away from the x axis, so a corner lies on it.
        float a = 2 * kPi * static_cast<float>(k) / 3 + kPi;
        if (x * std::cos(a) + y * std::sin(a) > R * 0.5f) return false;
      }
      return true;
    };
  } else if (family == "half") {
    f = [=](const Polar& p) { return core(p) || (p.r <= R && p.x * std::cos(phi) + p.y * std::sin(phi) >= -0.5f); };
  } else if (family == "dumbbell") {
    f = [=](const Polar& p) {
      auto [x, y] = turned(p, phi);
      float lobe = R * 0.55f;
      return std::hypot(x - R * 0.5f, y) <= lobe || std::hypot(x + R * 0.5f, y) <= lobe || (std::fabs(y) <= 0.8f && std::fabs(x) <= R * 0.6f);
    };
  } else if (family == "square") {
    f = [=](const Polar& p) {
      auto [x, y] = turned(p, phi / 2);
      return std::fabs(x) <= R * 0.8f && std::fabs(y) <= R * 0.8f;
    };
  } else if (family == "cross") {
    f = [=](const Polar& p) {
      auto [x, y] = turned(p, phi / 2);
      return p.r <= R && (std::fabs(x) <= 1.0f || std::fabs(y) <= 1.0f);
    };
  } else if (family == "ellipse") {
    f = [=](const Polar& p) {
      auto [x, y] = turned(p, phi / 2);
      return std::pow(x / R, 2.0f) + std::pow(y / (R * 0.6f), 2.0f) <= 1.0f;
    };
  } else {  // clover: three round leaves about the dad dragon
    f = [=](const Polar& p) {
      for (int32_t k = 0; k < 3; ++k) {
        float a = phi + 2 * kPi * static_cast<float>(k) / 3;
        if (std::hypot(p.x - std::cos(a) * R * 0.55f, p.y - std::sin(a) * R * 0.55f) <= R * 0.5f) return true;
      }
      // The leaves are centred 0.55 R out with radius 0.5 R and stop short of the centre; the core
      // joins them.
      return core(p);
    };
  }
  // The wrapper limits the formula to the table, as a shape with a large R would otherwise claim
  // cells outside it.
  if (!s.holds)
    s.holds = [f](Vec2i c) { return c.x >= 0 && c.x < kRoundRows && c.y >= 0 && c.y < kColumns && f(polar(c)); };
  // Blockers cap the outer rim where the shape reaches farthest.
  std::vector<Vec2i> rim;
  // Collects all held cells at least two steps out, not just the edge; the sort by distance then
  // puts the rim first. The cells touching the centre are never offered to blockers. Round shapes
  // leave dragonSpots and keepColour empty.
  for (int32_t r = 0; r < kRoundRows; ++r)
    for (int32_t c = 0; c < kColumns; ++c)
      if (s.holds({r, c}) && HexGrid::steps({r, c}, kCentre) >= 2) rim.push_back({r, c});
  std::stable_sort(rim.begin(), rim.end(), [](Vec2i a, Vec2i b) { return polar(a).r > polar(b).r; });
  s.blockerSpots = rim;
  return s;
}

}  // namespace

float across(Vec2i c) { return static_cast<float>(c.y) + (c.x % 2 == 1 ? 0.5f : 0.0f); }
float down(Vec2i c) { return static_cast<float>(c.x) * kRowHeight; }

Shape makeShape(GAME_MODE mode, const std::string& family, int32_t size, int32_t variant,
                const std::function<int32_t(int32_t)>& draw) {
  // Any mode other than GAME_ROUND gets a classic shape. size means rows there and a radius for
  // round shapes.
  return mode == GAME_ROUND ? roundShape(family, size, variant, draw) : classic(family, size, variant, draw);
}

const std::vector<std::string>& shapeFamilies(GAME_MODE mode) {
  // The bank, shelf, nest and column families are not in this list, so a caller that wants one
  // must pass its name to makeShape. A new family needs both a branch in its builder and an entry
  // here to be found through the list.
  static const std::vector<std::string> classicFamilies{
      "chains", "pyramid", "letters", "wall",    "cages", "hourglass", "staircase", "pillars",  "bridge",
      "zigzag", "curtain", "tree",    "diamonds", "net",  "jellyfish", "gate",      "honeycomb", "arch"};
  static const std::vector<std::string> roundFamilies{"disc",     "flower", "ring",    "spiral",   "star",
                                                      "crescent", "half",   "broken",  "offcentre", "triangle",
                                                      "dumbbell", "clover", "ellipse", "square",   "cross",
                                                      "hexagon"};
  return mode == GAME_ROUND ? roundFamilies : classicFamilies;
}

}  // namespace bh::generate
