#pragma once
#include <cstdint>
#include <string>

#include "editor/CheckSummary.h"
#include "editor/TempLevelFolder.h"
#include "platform/app/ChildProcess.h"

namespace bh {

/// One run of the level checker on the level being edited, in the background: the
/// level goes to a scratch folder, the checker plays it from several seeds, and its
/// lines are read as they come, never holding up a frame.
class LevelCheck {
 public:
  enum class State { Idle, Running, Done, Failed };
  static constexpr int32_t kSeeds = 5;
  /// The checker's name beside the game.
  static constexpr const char* kProgram = "bubblehatch-check";

  /// Starts the checker at program on the text as level `level`; a run under way stops.
  /// False (and Failed, the reason in message) when it cannot start.
  bool start(const std::string& program, int32_t level, const std::string& text);
  /// Takes what the checker wrote since the last call; call once a frame.
  void poll();
  /// Stops a run under way and forgets the last result; the state goes back to Idle.
  void cancel();

  State state() const { return state_; }
  /// Share of the games played, 0 to 1.
  float progress() const;
  const CheckSummary& summary() const { return summary_; }
  /// Why the run failed; empty otherwise.
  const std::string& message() const { return message_; }

 private:
  void fail(std::string why);

  State state_ = State::Idle;
  ChildProcess process_;
  TempLevelFolder folder_;
  CheckSummary summary_;
  std::string message_;
  std::string lastError_;
};

}  // namespace bh
