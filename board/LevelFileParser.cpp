#include "board/LevelFileParser.h"

#include <cctype>
#include <climits>
#include <optional>

namespace bh {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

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
    if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return std::nullopt;
  return static_cast<int>(v);
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

LevelFileParser::Result LevelFileParser::parse(std::string_view text) const {
  Result result;
  result.table.assign(static_cast<size_t>(rows > 0 ? rows : 0),
                      std::vector<int>(static_cast<size_t>(columns > 0 ? columns : 0), 0));
  auto fail = [&](int line, std::string why) {
    result.ok = false;
    result.errorLine = line;
    result.error = std::move(why);
    result.table.clear();
    return result;
  };

  int row = 0;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (line.empty()) continue;

    if (startsWith(line, "MODE ")) {
      std::optional<int> v = parseInteger(trim(removeAll(line, "MODE")));
      if (!v) return fail(lineNumber, "the MODE value is not a whole number");
      if (onMode) onMode(*v);
      continue;
    }
    if (startsWith(line, "LIMIT ")) {
      std::optional<int> v = parseInteger(trim(removeAll(line, "LIMIT ")));
      if (!v) return fail(lineNumber, "the LIMIT value is not a whole number");
      if (onLimit) onLimit(*v);
      continue;
    }

    if (row >= rows) return fail(lineNumber, "more grid lines than the " + std::to_string(rows) + " rows of a level");
    int column = 0;
    size_t p = 0;
    while (p <= line.size()) {
      size_t blank = line.find(' ', p);
      if (blank == std::string_view::npos) blank = line.size();
      std::string_view piece = line.substr(p, blank - p);
      p = blank + 1;
      if (piece.empty()) continue;
      if (column >= columns)
        return fail(lineNumber, "more than " + std::to_string(columns) + " cells on a grid line");
      if (piece.front() < '0' || piece.front() > '9')
        return fail(lineNumber, "cell " + std::to_string(column + 1) + " does not begin with a digit");
      result.table[static_cast<size_t>(row)][static_cast<size_t>(column)] = piece.front() - '0';
      ++column;
    }
    ++row;
  }
  result.ok = true;
  return result;
}

}  // namespace bh
