/*
 * Turns the checker's command line into a CheckArgs: options fill its fields, and words that are
 * not flags are added to its levels. A bad level word ends the parse with its own message; the
 * CommandLine's error is copied out after the loop.
 */
#include "tools/check/CheckArgs.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/app/CommandLine.h"

namespace bh::check {

namespace {

constexpr int64_t kLastLevel = std::numeric_limits<int32_t>::max();

}  // namespace

bool addLevels(const std::string& text, std::vector<int32_t>* levels, std::string* error) {
  // The search skips the first character, so a leading minus is not taken for the range's dash.
  // "1-150" splits into 1 and 150; "7" has no dash and is both ends.
  size_t dash = text.find('-', 1);
  std::optional<int64_t> first = readInteger(text.substr(0, dash), 1, kLastLevel);
  std::optional<int64_t> last = dash == std::string::npos ? first : readInteger(text.substr(dash + 1), 1, kLastLevel);
  if (!first || !last || *last < *first) {
    *error = "'" + text + "' is not a level or a range of levels (such as 7 or 1-150)";
    return false;
  }
  // Repeats are dropped and first mentions keep their order: 3 then 1-4 gives 3, 1, 2, 4. The
  // 64-bit counter can step past kLastLevel, where a 32-bit one would overflow.
  for (int64_t n = *first; n <= *last; ++n)
    if (std::find(levels->begin(), levels->end(), n) == levels->end()) levels->push_back(static_cast<int32_t>(n));
  return true;
}

bool parseCheckArgs(std::vector<std::string> args, CheckArgs* out, std::string* error) {
  CommandLine line(std::move(args));
  while (line.next()) {
    const std::string& a = line.current();
    if (a == "-h" || a == "--help") {
      // Returns before the test for levels, so help needs none.
      out->help = true;
      return true;
    }
    if (a == "--assets") line.text(&out->assets);
    else if (a == "--seeds") line.integer(1, 1000, &out->seeds);
    else if (a == "--first-seed") line.integer(1, 1000000, &out->firstSeed);
    else if (a == "--jobs") line.integer(1, 1024, &out->jobs);
    else if (a == "--json") out->json = true;
    else if (a == "--replay") line.text(&out->replayDir);
    else if (a == "--chart") line.text(&out->chart);
    else if (a == "--sample") line.integer(1, kLastLevel, &out->sample);
    else if (a == "--sample-seed") line.integer(0, std::numeric_limits<uint32_t>::max(), &out->sampleSeed);
    else if (line.isFlag()) line.unknown();
    else if (!addLevels(a, &out->levels, error)) return false;
  }
  *error = line.error();
  if (error->empty() && out->levels.empty()) *error = "no levels to check (give numbers or ranges such as 1-150)";
  return error->empty();
}

}  // namespace bh::check
