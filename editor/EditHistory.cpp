/*
 * Moves whole drafts between two stacks, so undo and redo are the same step with the stacks
 * swapped.
 */
#include "editor/EditHistory.h"

namespace bh {

namespace {

bool step(std::vector<LevelDraft>& from, std::vector<LevelDraft>& to, LevelDraft* draft) {
  if (from.empty()) return false;
  // Saved before it is overwritten, so the opposite call can bring it back.
  to.push_back(*draft);
  *draft = from.back();
  from.pop_back();
  return true;
}

}  // namespace

void EditHistory::record(const LevelDraft& before) {
  if (undo_.size() == kMaxSteps) undo_.erase(undo_.begin());
  undo_.push_back(before);
  redo_.clear();
}

bool EditHistory::undo(LevelDraft* draft) { return step(undo_, redo_, draft); }

bool EditHistory::redo(LevelDraft* draft) { return step(redo_, undo_, draft); }

}  // namespace bh
