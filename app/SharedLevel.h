#pragma once
#include <cstdint>
#include <string>

#include "editor/TempLevelFolder.h"

namespace bh {

/// A level shared as a code (a link's #level=CODE, or --play-code): decoded into a level
/// file of its own, apart from the shipped ones, for the level scene to play. The player's
/// progress is never opened for it.
class SharedLevel {
 public:
  /// The level number it plays as: past the intro of level 1.
  static constexpr int32_t kLevel = 2;

  /// Decodes code into the folder; false with the sentence a player reads in error.
  bool open(const std::string& code, std::string* error);
  /// The asset folder holding Levels/<kLevel>.txt, after a successful open.
  const std::string& root() const { return folder_.root(); }

 private:
  TempLevelFolder folder_;
};

/// The code in a page address's fragment ("level=CODE"); empty when it names none.
std::string levelCodeOfFragment(const std::string& fragment);

}  // namespace bh
