#pragma once
#include <cstdint>
#include <string>

#include "editor/EditHistory.h"
#include "editor/LevelCheck.h"
#include "editor/LevelDraft.h"
#include "editor/TempLevelFolder.h"

namespace bh {

/// One level being edited, kept across the scenes a try of it passes through: the
/// draft and its history, the check under way, and the file it was read from.
class EditSession {
 public:
  /// Edits level `level` of the level files under assetRoot.
  EditSession(int32_t level, std::string assetRoot);

  /// Reads the level's file into the draft as the game's loader reads it; a missing
  /// file starts a new level. A scratch file left by a save cut short goes. The outcome
  /// is in message.
  void open();
  /// Writes the draft to the level's file unless problem says why the loader would
  /// refuse it; the file is replaced whole or not at all, and is on the disk when this
  /// returns true. The outcome is in message.
  bool save(const std::string& problem);

  int32_t level() const { return level_; }
  const std::string& assetRoot() const { return assetRoot_; }
  /// The level file's path.
  std::string filePath() const;
  /// Where a save writes before it puts the file in place.
  std::string scratchPath() const;

  LevelDraft draft;
  EditHistory history;
  LevelCheck check;
  /// Where a try of the draft reads it from.
  TempLevelFolder tryFolder;
  /// The code painting puts in a cell (0 is the rubber).
  int32_t selectedCode = 1;
  /// Rows the view is scrolled down from where the board sits.
  int32_t scrollRows = 0;
  /// What the last action did or why it did nothing, for the screen.
  std::string message;

 private:
  int32_t level_;
  std::string assetRoot_;
};

}  // namespace bh
