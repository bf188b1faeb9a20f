/*
 * Turns a level text into mode, shot limit and cell table in a single pass over its lines. Each
 * line is first tried as a keyword and otherwise taken as the next grid row, whose pieces between
 * spaces fill the columns from the left. The first problem ends the walk through the false that
 * the nested callbacks return, and its message then decides between failure and success. Helpers
 * work on views into the caller's text, so nothing is copied until a value is stored.
 */
#include "board/LevelFileParser.h"

#include <cctype>
#include <climits>
#include <functional>
#include <optional>
#include <string>

namespace bh {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The word must not be empty, or the index would never advance.
std::string removeAll(std::string_view s, std::string_view word) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, word.size(), word) == 0) {
      i += word.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}

/// A decimal integer with an optional sign that fits in 32 bits.
std::optional<int> parseInteger(std::string_view s) {
  if (s.empty()) return std::nullopt;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // Stopping one past INT_MAX keeps the sum far from overflow yet lets -2147483648 through; the
    // same digits without a minus are refused after the sign is applied.
    if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return std::nullopt;
  return static_cast<int>(v);
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

/// Calls f with each piece of text between separators, in order, until f returns false.
template <class F>
bool forEachPiece(std::string_view text, char separator, F&& f) {
  size_t pos = 0;
  // With <= the text after the last separator is visited even when empty: "a\n" gives "a" and "",
  // and an empty text gives one empty piece.
  while (pos <= text.size()) {
    size_t end = text.find(separator, pos);
    if (end == std::string_view::npos) end = text.size();
    if (!f(text.substr(pos, end - pos))) return false;
    pos = end + 1;
  }
  return true;
}

}  // namespace

LevelFile LevelFileParser::parse(std::string_view text) const {
  LevelFile result;
  // Cells start at 0, so short lines and absent rows read as empty cells.
  result.table.assign(static_cast<size_t>(rows > 0 ? rows : 0),
                      std::vector<int>(static_cast<size_t>(columns > 0 ? columns : 0), 0));
  auto fail = [&](int line, std::string why) {
    result.ok = false;
    result.errorLine = line;
    result.error = std::move(why);
    result.table.clear();
    result.rowLines.clear();
    return result;
  };

  struct Keyword {
    std::string_view prefix, removed, name;
    std::function<void(int)> keep;
    int lowest, highest;
    std::string_view allowed;
  };
  // A mode the board does not know, or a level without a shot, could not be played.
  const Keyword keywords[] = {
      {"MODE ", "MODE", "MODE", [&](int v) { result.mode = static_cast<GAME_MODE>(v); }, 0, 1, "0 or 1"},
      {"LIMIT ", "LIMIT ", "LIMIT", [&](int v) { result.limit = v; }, 1, INT_MAX, "at least 1"}};

  // Editors may save a byte-order mark before the first line.
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (startsWith(text, byteOrderMark)) text.remove_prefix(byteOrderMark.size());

  int row = 0;
  int lineNumber = 0;
  std::string problem;
  forEachPiece(text, '\n', [&](std::string_view line) {
    ++lineNumber;
    // Only a line without any characters is skipped; one made of spaces still takes a grid row of
    // zeros.
    if (line.empty()) return true;
    for (const Keyword& k : keywords) {
      if (!startsWith(line, k.prefix)) continue;
      // "MODE 1" leaves " 1", and trimming drops the space along with the carriage return of a
      // Windows line ending.
      std::optional<int> v = parseInteger(trim(removeAll(line, k.removed)));
      if (!v) {
        problem = "the " + std::string(k.name) + " value is not a whole number";
        return false;
      }
      if (*v < k.lowest || *v > k.highest) {
        problem = "the " + std::string(k.name) + " value must be " + std::string(k.allowed);
        return false;
      }
      // A keyword line takes no grid row and may stand between rows; a repeated keyword overwrites
      // the earlier value.
      k.keep(*v);
      return true;
    }
    if (row >= rows) {
      problem = "more grid lines than the " + std::to_string(rows) + " rows of a level";
      return false;
    }
    result.rowLines.push_back(lineNumber);
    int column = 0;
    bool ok = forEachPiece(line, ' ', [&](std::string_view piece) {
      // Repeated, leading and trailing spaces yield empty pieces, which use up no column.
      if (piece.empty()) return true;
      if (column >= columns) {
        problem = "more than " + std::to_string(columns) + " cells on a grid line";
        return false;
      }
      if (piece.front() < '0' || piece.front() > '9') {
        problem = "cell " + std::to_string(column + 1) + " does not begin with a digit";
        return false;
      }
      // The first character alone sets the code: "3" and "3x" both store 3.
      result.table[static_cast<size_t>(row)][static_cast<size_t>(column)] = piece.front() - '0';
      ++column;
      return true;
    });
    ++row;
    return ok;
  });
  // The walk stops on the faulty line, so the counter still holds its number.
  if (!problem.empty()) return fail(lineNumber, std::move(problem));
  result.ok = true;
  return result;
}

}  // namespace bh
