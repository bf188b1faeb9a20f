#pragma once
#include <cstddef>
#include <vector>

#include "editor/LevelDraft.h"

namespace bh {

/// Undo and redo over whole drafts: each step keeps the draft as it was before one edit
/// (a stroke of painting, a mode or limit change).
class EditHistory {
 public:
  /// Steps kept; the oldest goes first.
  static constexpr size_t kMaxSteps = 200;

  /// Keeps the draft as it was before an edit; a new edit forgets what could be redone.
  void record(const LevelDraft& before);
  /// Puts back the draft before the last edit; false when there is none.
  bool undo(LevelDraft* draft);
  /// Puts back the edit undone last; false when there is none.
  bool redo(LevelDraft* draft);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

 private:
  std::vector<LevelDraft> undo_, redo_;
};

}  // namespace bh
