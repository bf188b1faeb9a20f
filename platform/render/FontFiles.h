#pragma once
#include <string>

namespace bh {

/// Font files of the game's text: the text font (Debian package fonts-dejavu-core) for
/// small print, and the display font for titles, numbers and buttons.
struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  /// Empty, or a file that cannot be opened: display text is set in the bold text font.
  std::string display{};
};

}  // namespace bh
