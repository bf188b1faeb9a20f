/*
 * Runs the level checker as a separate process on the draft's text and gathers its results.
 * start() launches it, and repeated poll() calls feed its output to the summary until the state
 * turns from Running to Done or Failed. cancel() returns to Idle from any state.
 */
#include "editor/LevelCheck.h"

#include <unistd.h>

#include <algorithm>

namespace bh {

bool LevelCheck::start(const std::string& program, int32_t level, const std::string& text) {
  // Stops an earlier run and empties its summary, so old games are not counted with new ones.
  cancel();
  lastError_.clear();
  if (program.empty() || access(program.c_str(), X_OK) != 0) {
    fail("no level checker at " + (program.empty() ? std::string(kProgram) : program) +
         ": build it with make build-release (the target bubblehatch-check)");
    return false;
  }
  std::string error;
  if (!folder_.write(level, text, &error)) {
    fail(error);
    return false;
  }
  // Jobs equal seeds, so no game has to wait for a free job.
  std::vector<std::string> args{"--assets", folder_.root(), "--seeds", std::to_string(kSeeds),
                                "--jobs", std::to_string(kSeeds), "--json", std::to_string(level)};
  if (!process_.start(program, args, &error)) {
    fail(error);
    return false;
  }
  state_ = State::Running;
  return true;
}

void LevelCheck::poll() {
  if (state_ != State::Running) return;
  auto take = [this] {
    std::vector<std::string> errors;
    for (const std::string& line : process_.takeLines(&errors)) summary_.addLine(line);
    if (!errors.empty()) lastError_ = errors.back();
  };
  take();
  int status = 0;
  if (!process_.finished(&status)) return;
  // Takes again after the exit, for lines that arrived since the first take.
  take();
  // The checker ends with 1 for a level it cannot prove; that is a result, not a fault.
  if (summary_.games() >= kSeeds) {
    state_ = State::Done;
    return;
  }
  fail("the level checker stopped after " + std::to_string(summary_.games()) + " of " + std::to_string(kSeeds) +
       " games (status " + std::to_string(status) + ")" + (lastError_.empty() ? "" : ": " + lastError_));
}

void LevelCheck::cancel() {
  process_.stop();
  state_ = State::Idle;
  summary_ = {};
  message_.clear();
}

float LevelCheck::progress() const {
  return std::min(1.0f, static_cast<float>(summary_.games()) / static_cast<float>(kSeeds));
}

// The summary is kept, so the games counted so far stay readable. It can run before any process
// was started, so stop() has to accept that.
void LevelCheck::fail(std::string why) {
  process_.stop();
  state_ = State::Failed;
  message_ = std::move(why);
}

}  // namespace bh
